// The QR payload: what each kind of item encodes to and what a payload text
// decodes back to, malformed texts included.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "media/KWQRCodeItem.h"

namespace tolvan {
namespace {

// Checks both directions against fixed hex, so a change of the wire format fails even if writing
// and reading still agree. In the payloads 08 introduces the type and 10 the id, each followed by
// a varint: 456 is 3 * 128 + 72, written low group first as c8 03.
TEST(KWQRCodeItemTest, ItemsEncodeToTheirPayloadAndBack) {
  struct Case {
    int64_t type;
    std::optional<int64_t> relatedID;
    const char* hex;
    bool decodes;
  } cases[] = {
      {KWQRCodeItem::kTypeUser, 5, "08021005", true},
      {KWQRCodeItem::kTypeUser, 123, "0802107b", true},
      {KWQRCodeItem::kTypeGroup, 456, "080310c803", true},
      {KWQRCodeItem::kTypeUser, std::nullopt, "08021000", true},
      {KWQRCodeItem::kTypeGroup, std::nullopt, "08031000", true},  // id 0 still written
      {KWQRCodeItem::kTypeLogin, 9, "08011009", true},
      {KWQRCodeItem::kTypeWeb, std::nullopt, "1000", false},  // no type in a web item's payload
      {0, 7, "1007", false},
  };
  for (const auto& c : cases) {
    auto item = KWQRCodeItem::itemWithType(c.type, c.relatedID);
    EXPECT_EQ(item->toHexString(), c.hex) << c.type;
    auto back = KWQRCodeItem::itemFromHexString(c.hex);
    ASSERT_EQ(back != nullptr, c.decodes) << c.hex;
    if (!back) continue;
    EXPECT_EQ(back->type(), c.type);
    // A missing id is written as 0 and so comes back as 0, not as an empty optional.
    EXPECT_EQ(back->relatedID(), c.relatedID.value_or(0));
  }
}

TEST(KWQRCodeItemTest, LargeIdsKeepTheirBitsAndUpperCaseHexReads) {
  // Only the top bit is set, which makes the signed id negative. The payload carries it as
  // unsigned, and the cast on reading restores the sign.
  const int64_t big = static_cast<int64_t>(uint64_t{1} << 63);
  auto item = KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeUser, big);
  auto back = KWQRCodeItem::itemFromHexString(item->toHexString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->relatedID(), big);
  EXPECT_LT(*back->relatedID(), 0);
  // The varint FF 01 is 127 + 128 = 255.
  auto upper = KWQRCodeItem::itemFromHexString("080210FF01");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->relatedID(), 255);
}

// The texts fail at different stages: "080" has an odd length, "zz" is not hex, "080210" ends
// before the id's value, "1000" has no type, and "0804" has a type outside the range.
TEST(KWQRCodeItemTest, TextsThatAreNoWholePayloadGiveNoItem) {
  for (const char* text : {"", "0", "080", "zz", "0802 1005", "08", "0804", "08001005", "0802100", "080210",
                           "08021005ff", "0802107", "0805107b", "1000", "0a", "08021", "hello"})
    EXPECT_FALSE(KWQRCodeItem::itemFromHexString(text)) << text;
}

TEST(KWQRCodeItemTest, ValidTypesAreUserGroupAndWeb) {
  // Type 1, the login code, is refused here although its payload can be read.
  for (int64_t t : {0, 1, 5, -2}) EXPECT_FALSE(KWQRCodeItem::isValidType(t)) << t;
  for (int64_t t : {2, 3, 4}) EXPECT_TRUE(KWQRCodeItem::isValidType(t)) << t;
  auto web = KWQRCodeItem::itemWithURL(platform::URL::parse("https://tolvan.test/a"));
  EXPECT_EQ(web->type(), KWQRCodeItem::kTypeWeb);
  EXPECT_EQ(web->url()->absoluteString(), "https://tolvan.test/a");
  EXPECT_FALSE(web->relatedID());
}

}  // namespace
}  // namespace tolvan
