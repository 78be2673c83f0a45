#pragma once
// Memory for the search's big hash table in pages of 2 MB where the system offers them: a table
// probed at random misses the processor's address cache on nearly every probe with small pages,
// and that miss, not the probe, was most of the time of a large search.

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qb {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

inline void* AllocateLarge(std::size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (p == nullptr) throw std::bad_alloc();
#if defined(__linux__)
  madvise(p, rounded, MADV_HUGEPAGE);  // only advice: without it the pages are small
#endif
  return p;
}

inline void FreeLarge(void* p, std::size_t bytes) {
  if (bytes < kHugePage) {
    ::operator delete(p);
  } else {
    std::free(p);
  }
}

template <typename T>
struct THugePageAllocator {
  using value_type = T;
  THugePageAllocator() = default;
  template <typename U>
  explicit THugePageAllocator(const THugePageAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreeLarge(p, n * sizeof(T)); }
  friend bool operator==(const THugePageAllocator&, const THugePageAllocator&) { return true; }
};

}  // namespace qb
