// The flat pointer map against a standard map, through inserts, overwrites
// and erases that wrap around the table and shift entries back.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/ui/layout/PointerIndex.h"

namespace platform::ui::layout {
namespace {

TEST(PointerIndexTest, AgreesWithAStandardMap) {
  std::mt19937 rng(7);
  // Keys 16 bytes apart, as objects lie; few enough to collide and wrap.
  std::vector<char> storage(16 * 300);
  std::map<const void*, uint32_t> reference;
  PointerIndex index;
  for (int step = 0; step < 20000; ++step) {
    const void* key = &storage[16 * (rng() % 300)];
    switch (rng() % 3) {
      case 0:
      case 1: {
        uint32_t value = rng() % 1000;
        index.set(key, value);
        reference[key] = value;
        break;
      }
      default:
        ASSERT_EQ(index.erase(key), reference.erase(key) == 1);
        break;
    }
    ASSERT_EQ(index.size(), reference.size());
    if (step % 97 == 0) {
      for (size_t k = 0; k < 300; ++k) {
        auto it = reference.find(&storage[16 * k]);
        ASSERT_EQ(index.find(&storage[16 * k]), it == reference.end() ? PointerIndex::kMissing : it->second);
      }
    }
  }
  EXPECT_EQ(index.find(nullptr), PointerIndex::kMissing);
  index.clear();
  EXPECT_FALSE(index.contains(&storage[0]));
}

}  // namespace
}  // namespace platform::ui::layout
