# vorn_write_target_list(): every target this build makes (programs, libraries, custom
# targets; not the interface libraries, which make nothing), one name a line, into
# vorn-targets.txt in the build folder. scripts/map-check holds docs/ARCHITECTURE.md to
# naming each, so that the map of the rooms cannot drift from what CMake builds. Targets of
# sources from outside the project (GoogleTest's, in a cross build) are not ours to name.
function(vorn_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdirectory} NORMALIZE inside)
    if(inside)
      vorn_collect_targets(${subdirectory} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vorn_write_target_list)
  vorn_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(names "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      string(APPEND names "${target}\n")
    endif()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/vorn-targets.txt "${names}")
endfunction()
