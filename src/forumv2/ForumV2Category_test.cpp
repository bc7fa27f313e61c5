/*
 * Feeds JSON texts to the category coders and installs its own phrase lookups, to pin how
 * categories are named and which input is refused.
 */
#include "forumv2/ForumV2Category.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "util/PhraseLookup.h"

namespace tolvan::testing {
namespace {

TEST(ForumV2CategoryTest, Categories) {
  setPhraseLookup(
      [](std::string_view key) { return key == "ky_no_category" ? std::string("None") : std::string(); });
  EXPECT_EQ((ForumV2CategoryItem{0, "General"}).categoryDisplayName(), "None");
  EXPECT_EQ((ForumV2CategoryItem{4, ""}).categoryDisplayName(), "");
  EXPECT_EQ(ForumV2CategoryItem::noCategoryItem(), (ForumV2CategoryItem{0, "None"}));
  // A second lookup shows that the phrase is fetched on each call and not remembered from the
  // first.
  setPhraseLookup([](std::string_view) { return std::string("Keine"); });
  EXPECT_EQ(ForumV2CategoryItem::noCategoryItem().name, "Keine");
  setPhraseLookup(nullptr);

  auto list =
      decodeText<ForumV2CategoryList>(R"({"category_list":[{"id":1,"name":"News"},{"id":2,"name":"Help"}]})");
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list.value().categories[1], (ForumV2CategoryItem{2, "Help"}));
  EXPECT_TRUE(decodeText<ForumV2CategoryList>(R"({"category_list":[]})").value().categories.empty());
  // One bad item fails the whole list. The cases are a missing list, name and id, then ids that
  // are negative, fractional, a text, and 4294967296, one more than uint32_t holds.
  for (const char* bad :
       {R"({})", R"({"category_list":[{"id":1}]})", R"({"category_list":[{"name":"x"}]})",
        R"({"category_list":[{"id":-1,"name":"x"}]})", R"({"category_list":[{"id":1.5,"name":"x"}]})",
        R"({"category_list":[{"id":"1","name":"x"}]})",
        R"({"category_list":[{"id":4294967296,"name":"x"}]})"}) {
    EXPECT_FALSE(decodeText<ForumV2CategoryList>(bad).ok()) << bad;
  }
  // An absent session key is left out of the object, not written as null.
  EXPECT_EQ(encoded(ForumV2CategoryParams{7, std::nullopt}), json::parse(R"({"forum_id":7})"));
  EXPECT_EQ(encoded(ForumV2CategoryParams{7, "k"}), json::parse(R"({"forum_id":7,"session_key":"k"})"));
  // Reading is wider than writing: a null key, which the encoder does not produce here, also
  // counts as absent.
  auto params = decodeText<ForumV2CategoryParams>(R"({"forum_id":7,"session_key":null})");
  ASSERT_TRUE(params.ok());
  EXPECT_EQ(params.value().forumID, 7u);
  EXPECT_FALSE(params.value().sessionKey);
}

}  // namespace
}  // namespace tolvan::testing
