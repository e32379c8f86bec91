// SPDX-License-Identifier: MIT
// Integer storage bordered by inaccessible pages, so that a stray read or write outside the
// storage faults at once, and storage that can be made read-only to prove that nothing writes.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace test_support {

class GuardedInts {
 public:
  // Which end of the storage touches a guard page directly.
  enum class Flush { left, right };

  GuardedInts(std::size_t count, Flush flush) : count_(count), page_(page_size()) {
    const std::size_t bytes = count * sizeof(std::int32_t);
    data_pages_ = (bytes + page_ - 1) / page_;
    if (data_pages_ == 0) data_pages_ = 1;
    total_ = (data_pages_ + 2) * page_;
    base_ = map_inaccessible(total_);
    protect(read_write);
    char* first = base_ + page_;
    char* start = flush == Flush::left ? first : first + data_pages_ * page_ - bytes;
    data_ = reinterpret_cast<std::int32_t*>(start);
  }
  GuardedInts(const std::vector<std::int32_t>& values, Flush flush)
      : GuardedInts(values.size(), flush) {
    for (std::size_t i = 0; i < values.size(); ++i) data_[i] = values[i];
  }
  GuardedInts(const GuardedInts&) = delete;
  GuardedInts& operator=(const GuardedInts&) = delete;
  ~GuardedInts() { unmap(base_, total_); }

  static std::size_t page_size() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  }

  std::int32_t* data() {
    return data_;
  }
  // A pointer p with p[lo] the first element, for calls whose range starts at lo.
  std::int32_t* shifted_for(std::int32_t lo) {
    return data_ - lo;
  }
  // A pointer into a page that faults on any access.
  std::int32_t* inaccessible() {
    return reinterpret_cast<std::int32_t*>(base_);
  }
  void make_read_only() {
    protect(read_only);
  }
  std::vector<std::int32_t> values() const {
    return {data_, data_ + count_};
  }

 private:
#ifdef _WIN32
  static constexpr DWORD read_write = PAGE_READWRITE;
  static constexpr DWORD read_only = PAGE_READONLY;

  static char* map_inaccessible(std::size_t bytes) {
    void* map = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    if (map == nullptr) throw std::runtime_error("VirtualAlloc failed");
    return static_cast<char*>(map);
  }
  static void unmap(char* base, std::size_t) {
    VirtualFree(base, 0, MEM_RELEASE);
  }
  void protect(DWORD access) {
    DWORD before = 0;
    if (!VirtualProtect(base_ + page_, data_pages_ * page_, access, &before))
      throw std::runtime_error("VirtualProtect failed");
  }
#else
  static constexpr int read_write = PROT_READ | PROT_WRITE;
  static constexpr int read_only = PROT_READ;

  static char* map_inaccessible(std::size_t bytes) {
    void* map = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::runtime_error("mmap failed");
    return static_cast<char*>(map);
  }
  static void unmap(char* base, std::size_t bytes) {
    munmap(base, bytes);
  }
  void protect(int access) {
    if (mprotect(base_ + page_, data_pages_ * page_, access) != 0)
      throw std::runtime_error("mprotect failed");
  }
#endif

  std::size_t count_;
  std::size_t page_;
  std::size_t data_pages_ = 0;
  std::size_t total_ = 0;
  char* base_ = nullptr;
  std::int32_t* data_ = nullptr;
};

}  // namespace test_support
