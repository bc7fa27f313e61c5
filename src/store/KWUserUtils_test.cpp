// The buddy relation checks compare whole values, never single bits.
#include <gtest/gtest.h>

#include "store/KWUserUtils.h"

namespace tolvan {
namespace {

TEST(KWUserUtils, RelationChecksCompareWholeValues) {
  struct Row {
    int32_t relation;
    bool deleted, blocked, buddy, blacklisted, addable, canSend;
  };
  const Row rows[] = {
      {0, false, false, false, false, true, true},   {1, false, false, true, false, false, true},
      {2, true, false, false, false, true, true},    {4, false, true, true, false, false, false},
      {6, true, true, false, false, true, false},    {8, false, false, false, false, true, true},
      {16, false, false, false, false, false, true}, {17, false, false, false, true, false, false},
      {-1, false, false, false, false, false, true}, {9, false, false, false, false, false, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.relation);
    EXPECT_EQ(KWUserUtils::isDeleted(r.relation), r.deleted);
    EXPECT_EQ(KWUserUtils::isBlocked(r.relation), r.blocked);
    EXPECT_EQ(KWUserUtils::isBuddy(r.relation), r.buddy);
    EXPECT_EQ(KWUserUtils::isBlacklisted(r.relation), r.blacklisted);
    EXPECT_EQ(KWUserUtils::canBeAddedAsABuddy(r.relation), r.addable);
    EXPECT_EQ(KWUserUtils::canSendMessage(r.relation), r.canSend);
  }
}

}  // namespace
}  // namespace tolvan
