# SPDX-License-Identifier: MIT
# frequenza_optional_package(OPTION PACKAGE TITLE DEBIAN_PACKAGES RESULT)
# OPTION is AUTO, ON or OFF. AUTO uses PACKAGE when it is found and otherwise says in one line
# what is left out; ON requires it and stops the configuration, naming what to install.
function(frequenza_optional_package option package title debian_packages result)
  set(${result} FALSE PARENT_SCOPE)
  set(value "${${option}}")
  if(NOT value)
    return()
  endif()
  find_package(${package} QUIET)
  if(${package}_FOUND)
    set(${result} TRUE PARENT_SCOPE)
  elseif(value STREQUAL "AUTO")
    message(STATUS "${title} not found: ${option} left out "
                   "(install ${debian_packages} on Debian, or set -D${option}=OFF)")
  else()
    message(FATAL_ERROR "${option}=${value} needs ${title}, which was not found. "
                        "On Debian: apt-get install ${debian_packages}")
  endif()
endfunction()
