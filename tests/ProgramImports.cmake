# Checks that a Windows program imports only DLLs of Windows itself, so that it runs
# where nothing else was installed, and that it carries resources (icon, manifest) unless
# told with -DRESOURCES=OFF (the command-line programs have none).
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=VornSender.exe -P ProgramImports.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_dlls
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll gdiplus.dll imm32.dll kernel32.dll msimg32.dll
  msvcrt.dll ole32.dll oleacc.dll oleaut32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll
  uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
set(foreign)
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  if(NOT name IN_LIST windows_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that are not part of Windows: ${foreign}")
endif()

execute_process(COMMAND ${OBJDUMP} -h ${PROGRAM} OUTPUT_VARIABLE sections)
if(NOT sections MATCHES "\\.rsrc" AND (NOT DEFINED RESOURCES OR RESOURCES))
  message(FATAL_ERROR "${PROGRAM} carries no resources")
endif()
list(LENGTH imports count)
message(STATUS "${count} imports, all of Windows")
