// Stored values: copies, moves and assignments between every kind, and
// equality that keeps kinds apart.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/store/Value.h"

namespace platform::store {
namespace {

// One of each kind, texts on both sides of the short-text buffer.
std::vector<Value> samples() {
  // No two samples may be equal, since EqualityKeepsKindsApart expects equality only at the same
  // index. The empty text and the empty bytes differ in nothing but their kind.
  return {Value(),
          Value(int64_t{-7}),
          Value(2.5),
          Value(std::string("short")),
          Value(std::string("a text well past the inline buffer of a string")),
          Value(std::string()),
          Value(Bytes{1, 2, 3}),
          Value(Bytes{})};
}

// The 8 samples give 64 pairs, which reach both branches of the assignments: the same kind reusing
// its text or bytes, and a change of kind that destroys one payload and builds another.
TEST(ValueTest, AssignmentBetweenAnyTwoKindsLeavesTheAssignedValue) {
  const auto values = samples();
  for (size_t from = 0; from < values.size(); ++from) {
    for (size_t to = 0; to < values.size(); ++to) {
      SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to);
      Value copied = values[from];
      copied = values[to];
      EXPECT_EQ(copied, values[to]);
      Value moved = values[from];
      // A copy to move from, so that values[to] is still whole for the comparison.
      Value source = values[to];
      moved = std::move(source);
      EXPECT_EQ(moved, values[to]);
      Value built(std::move(moved));
      EXPECT_EQ(built, values[to]);
    }
    Value self = values[from];
    // Through the alias the assignment still meets the this == &other check, without a literal
    // self-assignment for compilers to warn about.
    const Value& alias = self;
    self = alias;
    EXPECT_EQ(self, values[from]);
  }
}

TEST(ValueTest, EqualityKeepsKindsApart) {
  const auto values = samples();
  for (size_t a = 0; a < values.size(); ++a) {
    for (size_t b = 0; b < values.size(); ++b) EXPECT_EQ(values[a] == values[b], a == b) << a << " " << b;
  }
  // Value declares only operator==; != is the C++20 rewriting of it.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
  // A bool is stored as the integer 1 or 0, so this is one kind with equal contents.
  EXPECT_EQ(Value(true), Value(1));
}

TEST(ValueTest, InPlaceSettersChangeTheKind) {
  Value v(Bytes{9});
  v.setString("abc", 3);
  EXPECT_TRUE(v.isString());
  EXPECT_EQ(v.string(), "abc");
  // The value is text already, so this takes the assign() branch; the call before it had to
  // replace bytes.
  v.setString("a longer text than the inline buffer", 36);
  EXPECT_EQ(v.string(), "a longer text than the inline buffer");
  const uint8_t raw[] = {4, 5};
  v.setBytes(raw, 2);
  EXPECT_EQ(v.bytes(), (Bytes{4, 5}));
  EXPECT_EQ(v.string(), "");
  v.setDouble(0.5);
  // The conversion cuts towards zero, so 0.5 reads as 0.
  EXPECT_EQ(v.toInt64(), 0);
  v.setInteger(3);
  EXPECT_EQ(v.toDouble(), 3.0);
  v.setNull();
  EXPECT_TRUE(v.isNull());
  EXPECT_EQ(v.toInt64(), 0);
}

}  // namespace
}  // namespace platform::store
