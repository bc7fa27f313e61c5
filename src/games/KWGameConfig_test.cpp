#include "games/KWGameConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

using nlohmann::json;

KWGameConfig gameConfigOf(const json& document) {
  auto mapping = KWGameConfig::fromJSON(document);
  EXPECT_TRUE(mapping.config) << document.dump();
  return mapping.config.value_or(KWGameConfig{});
}

TEST(KWGameConfigTest, ColoursReadFromTextsAndNumbers) {
  const struct {
    json value;
    std::optional<std::string> hex;
  } cases[] = {
      {"#1A2B3C", "#1a2b3c"},  {"0x1A2B3C80", "#1a2b3c80"}, {"ABC", "#aabbcc"},   {0x1A2B3C, "#1a2b3c"},
      {"12345", std::nullopt}, {"#GGHHII", std::nullopt},   {true, std::nullopt},
  };
  for (const auto& c : cases) {
    auto mapping = KWGameConfig::fromJSON({{"navBar", {{"bgColor", c.value}}}});
    ASSERT_TRUE(mapping.config);
    // A colour that is no colour is absent, without an error.
    EXPECT_FALSE(mapping.error) << c.value.dump();
    const auto& color = mapping.config->navBar.bgColor;
    EXPECT_EQ(color.has_value(), c.hex.has_value()) << c.value.dump();
    if (color && c.hex) EXPECT_EQ(color->hex(), *c.hex) << c.value.dump();
  }
}

TEST(KWGameConfigTest, TabsAreFoundInOrderOneSubTabLevelDeep) {
  auto config =
      gameConfigOf({{"title", "Puzzle Night"},
                    {"tabs",
                     {{{"name", "Home"}, {"type", "Web"}, {"requireLogin", true}},
                      {{"name", "Community"},
                       {"type", "Tabs"},
                       {"requireLogin", 1},
                       {"subtabs",
                        {{{"name", "Board"}, {"type", "Forum"}, {"forum", {{"forumID", 12}, {"gameID", 3}}}},
                         {{"name", "Deep"}, {"type", "Tabs"}, {"subtabs", {{{"type", "ForumV2"}}}}}}}},
                      {{"name", "Forum"}, {"type", "Forum"}}}}});
  ASSERT_TRUE(config.forumTab());
  EXPECT_EQ(config.forumTab()->name, "Board");
  ASSERT_TRUE(config.forumTab()->forum);
  EXPECT_EQ(config.forumTab()->forum->forumID, 12u);
  EXPECT_EQ(config.forumTab()->forum->gameID, 3u);
  EXPECT_FALSE(config.forumTab()->forum->listItemBgColor);
  EXPECT_TRUE(config.hasNativeForum());
  // Sub-tabs of sub-tabs are not searched; the type is matched exactly.
  EXPECT_FALSE(config.forumV2Tab());
  EXPECT_FALSE(config.tabWithType("forum"));
  // Both tabs need a login; the sub-tab without "requireLogin" does not.
  EXPECT_TRUE(config.hasTabWithoutLogin());

  auto empty = gameConfigOf(json::object());
  EXPECT_FALSE(empty.forumTab());
  EXPECT_FALSE(empty.forumV2Tab());
  EXPECT_FALSE(empty.hasTabWithoutLogin());
}

TEST(KWGameConfigTest, AFieldThatFailsIsEmptiedAndReportedWhileTheConfigurationIsKept) {
  const json good = {{"name", "Home"}, {"type", "Web"}};
  const json badTab = {{"name", "Broken"}, {"url", "http://exa mple.com/%zz\x01"}};
  const struct {
    const char* what;
    json document;
    bool kept;
    bool reported;
  } cases[] = {
      {"one bad tab empties tabs", {{"title", "T"}, {"tabs", {good, badTab}}}, true, true},
      {"tabs of the wrong kind", {{"title", "T"}, {"tabs", "x"}}, true, true},
      {"a feature's section is not the model's to read", {{"prizes", {{"bgImageUrl", 5}}}}, true, false},
      {"a non-numeric landing index", {{"landingTab", {{"index", "first"}}}}, true, true},
      {"a bad sub-tab empties only the sub-tabs",
       {{"tabs", {{{"type", "Tabs"}, {"subtabs", {badTab}}}}}},
       true,
       true},
      {"a title that is no text", {{"title", json::array()}}, false, true},
      {"no object", json::array(), false, true},
      {"a numeric title", {{"title", 12}}, true, false},
  };
  for (const auto& c : cases) {
    auto mapping = KWGameConfig::fromJSON(c.document);
    EXPECT_EQ(mapping.config.has_value(), c.kept) << c.what;
    EXPECT_EQ(mapping.error.has_value(), c.reported) << c.what;
  }
  auto mapping =
      KWGameConfig::fromJSON({{"title", "T"}, {"tabs", {good, badTab}}, {"more", {{"items", {good}}}}});
  ASSERT_TRUE(mapping.config);
  EXPECT_TRUE(mapping.config->tabs.empty());
  ASSERT_TRUE(mapping.config->more);
  EXPECT_EQ(mapping.config->more->items.size(), 1u);
  auto sub = KWGameConfig::fromJSON({{"tabs", {{{"type", "Tabs"}, {"subtabs", {badTab}}}}}});
  ASSERT_TRUE(sub.config);
  ASSERT_EQ(sub.config->tabs.size(), 1u);
  EXPECT_TRUE(sub.config->tabs[0].subtabs.empty());
}

TEST(KWGameConfigTest, TheScriptGetsTheSameKeysBackAndTheBarColoursFollowTheNavBar) {
  const json document = {
      {"title", "Star Racers"},
      {"navBar", {{"bgColor", "#102030"}, {"fgColor", "#ffffff"}, {"backButtonColor", "#abc"}}},
      {"prizes", {{"bgImageUrl", " https://cdn.tolvan.test/ld.png "}, {"fontColor", "#fff"}}},
      {"tabs", {{{"name", "News"}, {"type", "Web"}, {"url", "https://x.tolvan.test/news"}}}}};
  auto config = gameConfigOf(document);
  // A feature's own section is kept for it as it came.
  ASSERT_TRUE(config.section("prizes"));
  EXPECT_EQ(*config.section("prizes"), document["prizes"]);
  EXPECT_FALSE(config.section("title"));  // no object
  EXPECT_FALSE(config.section("absent"));
  auto colors = config.navBarColors();
  ASSERT_TRUE(colors.bgColor && colors.titleColor && colors.backButtonColor);
  EXPECT_EQ(colors.bgColor->hex(), "#102030");
  EXPECT_EQ(colors.backButtonColor->hex(), "#aabbcc");
  auto again = gameConfigOf(config.toJSON());
  EXPECT_EQ(again.title, "Star Racers");
  ASSERT_EQ(again.tabs.size(), 1u);
  EXPECT_EQ(again.tabs[0].url->absoluteString(), "https://x.tolvan.test/news");
  ASSERT_TRUE(again.section("prizes"));
  EXPECT_EQ(*again.section("prizes"), document["prizes"]);
  // A field the model emptied does not come back from the document.
  auto emptied =
      KWGameConfig::fromJSON({{"title", "T"}, {"tabBar", "no object"}, {"prizes", json::object()}});
  ASSERT_TRUE(emptied.config);
  EXPECT_FALSE(emptied.config->toJSON().contains("tabBar"));
  EXPECT_TRUE(emptied.config->toJSON().contains("prizes"));
}

}  // namespace
}  // namespace tolvan
