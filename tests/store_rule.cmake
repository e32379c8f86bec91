# SPDX-License-Identifier: MIT
# The sort's store rule: its code holds the buffer only through pointers to const elements, and
# write() in store.hpp, write_lanes() in store_avx512.hpp (the AVX-512 way's store of a vector's
# lanes) and write_vector() in store_avx2.hpp (the AVX2 way's of a whole vector) are the only
# places that cast the const away and store, where the probed build sees every store; each holds
# exactly one cast. Fails on any other way to store: a pointer to
# mutable elements, a further cast, or a store by an intrinsic or a library call. Run as
# cmake -DSORT_DIR=... -P.
cmake_policy(SET CMP0057 NEW)
file(GLOB sources "${SORT_DIR}/*.hpp" "${SORT_DIR}/*.cpp")
# The tables write their own arrays, and the entry hands the buffer over as positions; so does
# the loop of short trials, which hands it to the fill too, whose stores are its own.
list(FILTER sources EXCLUDE REGEX "/(write_tables|sort_draws|few_trials|few_trials_loop)\\.(hpp|cpp)$")
set(stores store.hpp store_avx512.hpp store_avx2.hpp)
set(cast_files "")
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines)
  get_filename_component(name "${source}" NAME)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "const_cast")
      list(APPEND cast_files "${name}")
      if(NOT name IN_LIST stores)
        string(APPEND faults "\n${name}:${number}: a cast outside the stores: ${line}")
      endif()
    endif()
    string(REGEX REPLACE "const std::int32_t\\*|const_cast<std::int32_t\\*>" "" unguarded "${code}")
    if(unguarded MATCHES "std::int32_t[ ]*\\*")
      string(APPEND faults "\n${name}:${number}: a pointer to elements that can be stored through: ${line}")
    endif()
    if(code MATCHES "_stream|memcpy|memmove|memset|std::copy|std::fill|std::swap"
       OR (code MATCHES "_store" AND NOT name MATCHES "^store_avx(2|512)\\.hpp$"))
      string(APPEND faults "\n${name}:${number}: a store that bypasses the stores: ${line}")
    endif()
  endforeach()
endforeach()
foreach(store IN LISTS stores)
  set(store_casts 0)
  foreach(file IN LISTS cast_files)
    if(file STREQUAL store)
      math(EXPR store_casts "${store_casts} + 1")
    endif()
  endforeach()
  if(NOT store_casts EQUAL 1)
    string(APPEND faults "\n${store_casts} const_casts in ${store}, where its store has the one")
  endif()
endforeach()
list(LENGTH sources count)
if(faults)
  message(FATAL_ERROR "The sort stores only through write(), write_lanes() and write_vector():${faults}")
endif()
message(STATUS "store rule holds in ${count} files of the sort")
