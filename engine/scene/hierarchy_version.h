#pragma once
// A count that grows with every change to what a walk of the hierarchy sees: parents, sibling order,
// activity, enabled flags and the set of components. A walk that keeps its result compares it to know when
// to walk again; values it reads live (alphas, rectangles) need no bump.

#include <cstdint>

namespace engine {

class HierarchyVersion {
  public:
    static uint64_t current() { return version_; }
    static void Bump() { ++version_; }

  private:
    static inline uint64_t version_ = 0;
};

}  // namespace engine
