// The lucky draw's look, read from its own section of a game's portal
// configuration.
#include "luckydraw/KWLuckyDrawPortalLook.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Runs each section through the whole game configuration, as the portal would receive it, and
// compares the look that comes out. The label of each case is streamed into the failures to show
// which one broke.
TEST(KWLuckyDrawPortalLookTest, ItsSectionGivesThePictureAndColourOrNoLookAtAll) {
  // The first case also covers normalising: the spaces around the address are dropped, and the
  // short colour "#fff" comes out as "#ffffff". In the second, a valid colour is lost together
  // with the bad picture.
  const struct {
    const char* what;
    json section;
    std::optional<std::string> picture;
    std::optional<std::string> colour;
  } cases[] = {
      {"both",
       {{"bgImageUrl", " https://cdn.tolvan.test/ld.png "}, {"fontColor", "#fff"}},
       "https://cdn.tolvan.test/ld.png",
       "#ffffff"},
      {"a picture that is no URL: no look",
       {{"bgImageUrl", 5}, {"fontColor", "#fff"}},
       std::nullopt,
       std::nullopt},
      {"a colour that is no colour",
       {{"bgImageUrl", "https://cdn.tolvan.test/ld.png"}, {"fontColor", "blue-ish"}},
       "https://cdn.tolvan.test/ld.png",
       std::nullopt},
      {"a section that is no object", "https://cdn.tolvan.test/ld.png", std::nullopt, std::nullopt},
      {"an empty section", json::object(), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto mapping = KWGameConfig::fromJSON({{"title", "Star Racers"}, {"luckydraw", c.section}});
    ASSERT_TRUE(mapping.config) << c.what;
    EXPECT_FALSE(mapping.error) << c.what;  // the portal's own fields are untouched
    const auto look = KWLuckyDrawPortalLook::of(*mapping.config);
    EXPECT_EQ(look.bgImageUrl, c.picture) << c.what;
    // Colours are compared as hex text, with an absent colour mapped to nullopt so that both sides
    // have the same type.
    EXPECT_EQ(look.fontColor ? std::optional<std::string>(look.fontColor->hex()) : std::nullopt, c.colour)
        << c.what;
  }
  EXPECT_FALSE(KWLuckyDrawPortalLook::of(KWGameConfig{}).bgImageUrl);  // a configuration of no document
}

}  // namespace
}  // namespace tolvan
