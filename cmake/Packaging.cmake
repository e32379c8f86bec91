# SPDX-License-Identifier: MIT
# Packages of the installed program: a .tar.gz and a .deb on Linux, a .zip for Windows. Two
# builds of one commit give the same bytes: see cmake/ReproduciblePackage.cmake.in.
set(CPACK_PACKAGE_NAME frequenza)
set(CPACK_PACKAGE_VENDOR "The frequenza developers")
set(CPACK_PACKAGE_CONTACT "${FREQUENZA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
# Packages carry the program without its symbols and unneeded sections; a debug build's keep
# them, for the debugger.
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  set(FREQUENZA_STRIP_PACKAGES OFF)
else()
  set(FREQUENZA_STRIP_PACKAGES ON)
endif()
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")

# The long description: what the program does, in lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
An interactive console program, in Italian, that estimates by simulation a
probability from elementary combinatorics: when K values are drawn with
replacement from a set of N, how often is the largest number of identical
draws exactly Z? It asks for the number of trials, N, K and Z, runs the
trials with its own random generator and writes one report line with the
count of hits, the number of trials and their quotient.]=])

# Every staged file dated by the source's date (cmake/ReproduciblePackage.cmake.in), and on
# Linux the program stripped there, once, as Debian's dh_strip does; CPack strips the Windows one.
if(NOT WIN32)
  find_program(FREQUENZA_STRIP NAMES ${CMAKE_STRIP} strip)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/ReproduciblePackage.cmake.in
  ${PROJECT_BINARY_DIR}/ReproduciblePackage.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/ReproduciblePackage.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/ReproduciblePackage.cmake)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_STRIP_FILES ${FREQUENZA_STRIP_PACKAGES})
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FREQUENZA_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Stripped by the script above, of the sections the program does not need too, rather than by
  # CPack's plain strip first.
  set(CPACK_STRIP_FILES OFF)
endif()

include(CPack)
