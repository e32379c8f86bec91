// SPDX-License-Identifier: MIT
// A function run on a thread whose stack has a given size, for the tests of how deep the sort
// may recurse; and whether this build's frames can be held to such a size at all.
#pragma once

#include <functional>
#include <stdexcept>

#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace test_support {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FREQUENZA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FREQUENZA_ASAN 1
#endif

// True where a recursive call holds only what it keeps and the call's own cost: an optimised
// build without the address sanitizer, for a calling convention without a fixed save area.
constexpr bool frames_are_lean() {
#if defined(__OPTIMIZE__) && !defined(FREQUENZA_ASAN) && !defined(_WIN32) && \
    (defined(__x86_64__) || defined(__aarch64__))
  return true;
#else
  return false;
#endif
}

inline const char* why_frames_are_not_lean() {
  return "frames are held lean only on optimised x86-64 and AArch64 builds for POSIX without "
         "the address sanitizer; other calling conventions reserve save areas in every frame";
}

#if !defined(_WIN32)
// Runs `body` to its end on a new thread with a stack of `bytes`.
inline void run_with_stack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (pthread_attr_setstacksize(&attributes, bytes) != 0)
    throw std::runtime_error("pthread_attr_setstacksize");
  pthread_t thread;
  const auto start = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  if (pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&body)) != 0)
    throw std::runtime_error("pthread_create");
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}
#else
inline void run_with_stack(std::size_t, const std::function<void()>& body) {
  body();
}
#endif

}  // namespace test_support
