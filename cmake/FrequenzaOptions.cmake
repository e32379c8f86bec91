# SPDX-License-Identifier: MIT
# frequenza_options: the project's own compile and link flags, linked by each of its targets and
# by nothing else, so that third-party code built in the tree keeps its own flags.
add_library(frequenza_options INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # GCC's note on passing 64-byte vectors, whose ABI changed in GCC 4.6, concerns calls across
  # builds; the AVX-512 code's vectors pass only between its own internal functions.
  target_compile_options(frequenza_options INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow
    $<$<CXX_COMPILER_ID:GNU>:-Wno-psabi>
    $<$<BOOL:${FREQUENZA_WERROR}>:-Werror>)
  if(FREQUENZA_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(frequenza_options INTERFACE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(frequenza_options INTERFACE ${sanitizers})
  endif()
  if(FREQUENZA_FUZZ)
    # Coverage for the fuzzer in all of the project's code, not in the fuzz target alone.
    target_compile_options(frequenza_options INTERFACE -fsanitize=fuzzer-no-link)
  endif()
elseif(MSVC)
  target_compile_options(frequenza_options INTERFACE /W4 /permissive-
    $<$<BOOL:${FREQUENZA_WERROR}>:/WX>)
  if(FREQUENZA_SANITIZE)
    target_compile_options(frequenza_options INTERFACE /fsanitize=address)
  endif()
elseif(FREQUENZA_SANITIZE OR FREQUENZA_WERROR)
  message(WARNING "No warning or sanitizer flags are known for ${CMAKE_CXX_COMPILER_ID}")
endif()

# The code's assertions (SIMULATION_ASSERT): on in Debug builds and in the sanitizer build, off in
# optimised ones.
if(FREQUENZA_SANITIZE)
  target_compile_definitions(frequenza_options INTERFACE SIMULATION_CHECKS)
else()
  target_compile_definitions(frequenza_options INTERFACE $<$<CONFIG:Debug>:SIMULATION_CHECKS>)
endif()

# A PE file's header would record the time of the link, so that two builds of one commit would
# differ: MinGW-w64's linker leaves it zero.
if(MINGW)
  target_link_options(frequenza_options INTERFACE -Wl,--no-insert-timestamp)
endif()

# <windows.h> without its min and max macros and its rarely used parts.
if(WIN32)
  target_compile_definitions(frequenza_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
