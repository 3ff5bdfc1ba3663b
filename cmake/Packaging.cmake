# What a user installs: the programs, and on Linux the desktop entry, the icon, the manual
# pages and the package's documents. CPack turns it into a Debian package (Linux) or a zip
# (the MinGW-w64 build); scripts/package builds both into dist/.
include(GNUInstallDirs)

set(vorn_programs VornSender vorn-monitor vorn-send)
set(vorn_installed)
foreach(program IN LISTS vorn_programs)
  if(TARGET ${program})
    list(APPEND vorn_installed ${program})
  endif()
endforeach()

set(CPACK_PACKAGE_NAME VornSender)
set(CPACK_PACKAGE_VENDOR "VornSender developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sends session-result messages to the monitor program, for testing it")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The zip unpacks into one folder holding the programs and the read-me, in Russian and English:
  # UTF-8 with its byte-order mark, so that every Notepad reads it as such, and CRLF.
  install(TARGETS ${vorn_installed} RUNTIME DESTINATION .)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${PROJECT_BINARY_DIR}/packaging/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME VornSender-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

install(TARGETS ${vorn_installed} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/vornsender.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vornsender.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed, as Debian's policy wants; -n keeps
# the bytes the same from build to build.
find_program(VORN_GZIP gzip REQUIRED)
set(vorn_pages)
function(vorn_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${VORN_GZIP} -9nc ${source} > ${output} DEPENDS ${source} VERBATIM)
endfunction()

configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/VornSender.1 ${PROJECT_BINARY_DIR}/packaging/VornSender.1 @ONLY)
vorn_gzip(${PROJECT_BINARY_DIR}/packaging/VornSender.1 ${PROJECT_BINARY_DIR}/packaging/VornSender.1.gz)
list(APPEND vorn_pages ${PROJECT_BINARY_DIR}/packaging/VornSender.1.gz)

# The command-line programs' pages are made from their own --help and --version at build
# time, so that they never say what the program no longer does. help2man is needed only to
# package (scripts/package installs it): a build without it has no pages, and refuses to
# install or package rather than leave them out.
find_program(VORN_HELP2MAN help2man)
if(VORN_HELP2MAN)
  set(vorn_page_names_vorn-monitor "stand-in monitor program for VornSender")
  set(vorn_page_names_vorn-send "send session-result messages to the monitor from a script")
  foreach(program vorn-monitor vorn-send)
    if(TARGET ${program})
      set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1)
      add_custom_command(OUTPUT ${page}
        COMMAND ${VORN_HELP2MAN} --no-info --no-discard-stderr "--name=${vorn_page_names_${program}}"
                --output=${page} $<TARGET_FILE:${program}>
        DEPENDS ${program} VERBATIM)
      vorn_gzip(${page} ${page}.gz)
      list(APPEND vorn_pages ${page}.gz)
    endif()
  endforeach()
else()
  install(CODE [[message(FATAL_ERROR "help2man is needed for the manual pages: install it and build again")]])
endif()
add_custom_target(vorn_manual_pages ALL DEPENDS ${vorn_pages})
install(FILES ${vorn_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
vorn_gzip(${PROJECT_BINARY_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(vorn_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vornsender)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME vornsender)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VornSender developers <vornsender@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VornSender plays the communication server in one exchange with its monitor
program. A tester fills in the 27 fields of a session-result message in a
property grid; the tool writes them into VornSender.ini in the working folder
and notifies the monitor over the session bus, once or as a batch.
.
The package holds the window (VornSender), a stand-in monitor (vorn-monitor)
and a command-line sender for scripts (vorn-send).")
include(CPack)
