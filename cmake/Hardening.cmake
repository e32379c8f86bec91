# SPDX-License-Identifier: MIT
# The hardening that Debian's dpkg-buildflags gives with hardening=+all, on frequenza_options:
# each flag only where the compiler and linker at hand take it, so that every toolchain the
# project builds with (GCC, Clang, MinGW-w64, the cross compilers) stays warning-free.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(FREQUENZA_HARDENING "Build with the compiler's and linker's hardening flags" ON)

if(FREQUENZA_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Position-independent executables, where the platform has them.
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED AND NOT WIN32)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()

  set(flags -fstack-protector-strong -fcf-protection)
  # Windows probes every large stack allocation itself (__chkstk), and MinGW-w64's GCC 12 stops
  # with an internal error on this flag.
  if(NOT WIN32)
    list(APPEND flags -fstack-clash-protection)
  endif()
  foreach(flag IN LISTS flags)
    string(MAKE_C_IDENTIFIER "frequenza_has${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      # Also when linking: MinGW-w64's driver then adds the stack protector's library.
      target_compile_options(frequenza_options INTERFACE ${flag})
      target_link_options(frequenza_options INTERFACE ${flag})
    endif()
  endforeach()

  # Checked buffer and string functions need the optimiser, and are the sanitizers' job in a
  # sanitizer build; MinGW-w64 would need its libssp for them.
  if(NOT FREQUENZA_SANITIZE AND NOT WIN32)
    target_compile_options(frequenza_options INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  endif()

  check_linker_flag(CXX "LINKER:-z,relro,-z,now" frequenza_has_relro_now)
  if(frequenza_has_relro_now)
    target_link_options(frequenza_options INTERFACE "LINKER:-z,relro,-z,now")
  endif()
endif()
