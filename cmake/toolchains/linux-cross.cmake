# SPDX-License-Identifier: MIT
# A Linux program for another architecture, cross-built with Debian's g++-<triplet> and run by
# qemu-user for the tests. The target is named by two cache variables, which the presets set:
#   FREQUENZA_TRIPLET  the GNU triplet, e.g. s390x-linux-gnu (compilers and /usr/<triplet>)
#   FREQUENZA_QEMU     qemu-user's name for the architecture, e.g. s390x (qemu-s390x)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FREQUENZA_TRIPLET FREQUENZA_QEMU)
if(NOT FREQUENZA_TRIPLET OR NOT FREQUENZA_QEMU)
  message(FATAL_ERROR "linux-cross.cmake needs -DFREQUENZA_TRIPLET=... and -DFREQUENZA_QEMU=...")
endif()

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${FREQUENZA_TRIPLET}")
set(CMAKE_C_COMPILER ${FREQUENZA_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FREQUENZA_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${FREQUENZA_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user finds the target's loader and libraries under /usr/<triplet>.
find_program(FREQUENZA_QEMU_PROGRAM NAMES qemu-${FREQUENZA_QEMU} qemu-${FREQUENZA_QEMU}-static)
# The command is kept in the cache too, where scripts outside CMake read it (.ci/same_reports).
if(FREQUENZA_QEMU_PROGRAM)
  set(FREQUENZA_EMULATOR_COMMAND ${FREQUENZA_QEMU_PROGRAM} -L /usr/${FREQUENZA_TRIPLET}
    CACHE INTERNAL "The command that runs the target's programs")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FREQUENZA_EMULATOR_COMMAND})
endif()
