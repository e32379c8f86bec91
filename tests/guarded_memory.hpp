// Integer storage bordered by inaccessible pages, so that a stray read or write outside the
// storage faults at once, and storage that can be made read-only to prove that nothing writes.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace test_support {

class GuardedInts {
 public:
  // Which end of the storage touches a guard page directly.
  enum class Flush { left, right };

  GuardedInts(std::size_t count, Flush flush) : count_(count) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = count * sizeof(std::int32_t);
    data_pages_ = (bytes + page_ - 1) / page_;
    if (data_pages_ == 0) data_pages_ = 1;
    total_ = (data_pages_ + 2) * page_;
    void* map = mmap(nullptr, total_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<char*>(map);
    protect(PROT_READ | PROT_WRITE);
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
  ~GuardedInts() { munmap(base_, total_); }

  std::int32_t* data() { return data_; }
  // A pointer p with p[lo] the first element, for calls whose range starts at lo.
  std::int32_t* shifted_for(std::int32_t lo) { return data_ - lo; }
  // A pointer into a page that faults on any access.
  std::int32_t* inaccessible() { return reinterpret_cast<std::int32_t*>(base_); }
  void make_read_only() { protect(PROT_READ); }
  std::vector<std::int32_t> values() const { return {data_, data_ + count_}; }

 private:
  void protect(int prot) {
    if (mprotect(base_ + page_, data_pages_ * page_, prot) != 0)
      throw std::runtime_error("mprotect failed");
  }

  std::size_t count_;
  std::size_t page_ = 0;
  std::size_t data_pages_ = 0;
  std::size_t total_ = 0;
  char* base_ = nullptr;
  std::int32_t* data_ = nullptr;
};

}  // namespace test_support
