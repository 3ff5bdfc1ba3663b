# Where the platforms differ, a file has two halves side by side, named by one rule: the
# window's toolkit pairs are NAME_gtk / NAME_msw, every other pair is NAME_posix / NAME_win32.
# A file that only one platform needs carries that platform's suffix too. These functions
# pick a target's half, so no source names a platform in an #include or an #ifdef.
if(WIN32)
  set(VORN_SYSTEM_SUFFIX win32)
  set(VORN_TOOLKIT_SUFFIX msw)
else()
  set(VORN_SYSTEM_SUFFIX posix)
  set(VORN_TOOLKIT_SUFFIX gtk)
endif()

# vorn_platform_sources(TARGET [SYSTEM NAME...] [TOOLKIT NAME...]): adds NAME_<suffix>.cpp
# from the current source folder, where this platform has such a half. A name with neither
# this platform's half nor a common file (NAME.h or NAME.cpp) beside it is a mistake, a
# misspelt name or a file that only the other platform has, and stops the configuration:
# left out silently, a file's tests would drop out of the build unseen.
function(vorn_platform_sources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SYSTEM;TOOLKIT")
  foreach(kind IN ITEMS SYSTEM TOOLKIT)
    foreach(name IN LISTS arg_${kind})
      set(base ${CMAKE_CURRENT_SOURCE_DIR}/${name})
      set(file ${base}_${VORN_${kind}_SUFFIX}.cpp)
      if(EXISTS ${file})
        target_sources(${target} PRIVATE ${file})
      elseif(NOT EXISTS ${base}.h AND NOT EXISTS ${base}.cpp)
        message(FATAL_ERROR "vorn_platform_sources(${target}): no ${name}_${VORN_${kind}_SUFFIX}.cpp and no "
                            "${name}.h or ${name}.cpp in ${CMAKE_CURRENT_SOURCE_DIR}")
      endif()
    endforeach()
  endforeach()
endfunction()

# vorn_platform_headers(TARGET [FROM FOLDER] NAME...): `#include "NAME.h"` in TARGET reaches
# this platform's NAME_posix.h or NAME_win32.h, in FOLDER (default: the current source folder).
function(vorn_platform_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM" "")
  if(NOT arg_FROM)
    set(arg_FROM ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_platform_headers)
  foreach(name IN LISTS arg_UNPARSED_ARGUMENTS)
    set(header ${arg_FROM}/${name}_${VORN_SYSTEM_SUFFIX}.h)
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "vorn_platform_headers(${target}): no ${header}")
    endif()
    file(CONFIGURE OUTPUT ${dir}/${name}.h
         CONTENT "#pragma once\n#include \"${header}\"\n")
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
