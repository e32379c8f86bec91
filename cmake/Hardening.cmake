# SPDX-License-Identifier: MIT
# The hardening that Debian's dpkg-buildflags gives with hardening=+all, on frequenza_options:
# each flag only where the compiler and linker at hand take it, so that every toolchain the
# project builds with (GCC, Clang, MinGW-w64, the cross compilers) stays warning-free, and only
# where the flags a packager passed say nothing of it, so that a distribution's choice (a
# fortify level of 3, say, or a protector turned off) stands as it was given.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(FREQUENZA_HARDENING "Build with the compiler's and linker's hardening flags" ON)

# CPPFLAGS from the environment, which CMake itself does not read: each word that the compile
# flags do not already hold (some packagers' tools add CPPFLAGS to CXXFLAGS themselves) is added
# to every compile line, as a build by make's rules would have it.
separate_arguments(frequenza_cppflags UNIX_COMMAND "$ENV{CPPFLAGS}")
foreach(word IN LISTS frequenza_cppflags)
  string(FIND " ${CMAKE_CXX_FLAGS} " " ${word} " found)
  if(found EQUAL -1)
    add_compile_options("${word}")
  endif()
endforeach()

# The flags given for every configuration and for this one, CPPFLAGS among them.
string(TOUPPER "${CMAKE_BUILD_TYPE}" frequenza_build_type)
set(frequenza_given_flags
  "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${frequenza_build_type}} $ENV{CPPFLAGS}")
set(frequenza_given_link_flags "${CMAKE_EXE_LINKER_FLAGS} $ENV{LDFLAGS}")

# True in `out` when `flags` name the option matched by `pattern`, in either sense.
function(frequenza_flags_set flags pattern out)
  if(flags MATCHES "(^| )${pattern}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(FREQUENZA_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Position-independent executables, where the platform has them.
  frequenza_flags_set("${frequenza_given_flags}" "-f(no-)?(pie|PIE)( |$)" given)
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED AND NOT WIN32 AND NOT given)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()

  # Each flag with the pattern that tells whether the given flags already decide it.
  set(flags -fstack-protector-strong -fcf-protection)
  set(patterns "-f(no-)?stack-protector" "-f(no-)?cf-protection")
  # Windows probes every large stack allocation itself (__chkstk), and MinGW-w64's GCC 12 stops
  # with an internal error on this flag.
  if(NOT WIN32)
    list(APPEND flags -fstack-clash-protection)
    list(APPEND patterns "-f(no-)?stack-clash-protection")
  endif()
  foreach(flag pattern IN ZIP_LISTS flags patterns)
    frequenza_flags_set("${frequenza_given_flags}" "${pattern}" given)
    string(MAKE_C_IDENTIFIER "frequenza_has${flag}" has_flag)
    if(NOT given)
      check_cxx_compiler_flag(${flag} ${has_flag})
    endif()
    if(NOT given AND ${has_flag})
      # Also when linking: MinGW-w64's driver then adds the stack protector's library.
      target_compile_options(frequenza_options INTERFACE ${flag})
      target_link_options(frequenza_options INTERFACE ${flag})
    endif()
  endforeach()

  # Checked buffer and string functions need the optimiser, and are the sanitizers' job in a
  # sanitizer build; MinGW-w64 would need its libssp for them. Level 2 only where neither the
  # given flags nor the compiler itself define a level.
  frequenza_flags_set("${frequenza_given_flags}" "-[DU] ?_FORTIFY_SOURCE" given)
  if(NOT given AND NOT FREQUENZA_SANITIZE AND NOT WIN32)
    set(CMAKE_REQUIRED_FLAGS "-O2")
    check_cxx_source_compiles("
      #if defined(_FORTIFY_SOURCE)
      #error the compiler fortifies by itself
      #endif
      int main() { return 0; }" frequenza_compiler_leaves_fortify_unset)
    unset(CMAKE_REQUIRED_FLAGS)
    if(frequenza_compiler_leaves_fortify_unset)
      target_compile_options(frequenza_options INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endif()
  endif()

  # Read-only relocations, bound at start-up; each part only where the given flags say nothing
  # of it, in either sense (norelro, lazy).
  set(link_parts "")
  set(parts relro now)
  set(part_patterns "(no)?relro" "(now|lazy)")
  foreach(part pattern IN ZIP_LISTS parts part_patterns)
    if(NOT frequenza_given_link_flags MATCHES "-z[, ]${pattern}")
      list(APPEND link_parts "-z,${part}")
    endif()
  endforeach()
  if(link_parts)
    list(JOIN link_parts "," link_flag)
    check_linker_flag(CXX "LINKER:${link_flag}" frequenza_has_relro_now)
    if(frequenza_has_relro_now)
      target_link_options(frequenza_options INTERFACE "LINKER:${link_flag}")
    endif()
  endif()
endif()
