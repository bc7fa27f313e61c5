// The theme tables in both types and their export for the script UI runtime.
#include "ui/theme/KWAppTheme.h"

#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/Image.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCell.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeNavigationBar.h"
#include "ui/theme/KWThemeShare.h"
#include "ui/theme/KWThemeValues.h"

namespace tolvan {
namespace {

using platform::ui::Color;

TEST(KWAppThemeTest, SharedColoursOfBothTypes) {
  // Type 1 is the light theme and type 0 the dark one, here and in the tests below.
  KWAppTheme light(1), dark(0);
  EXPECT_EQ(light.common()->bgColor(), Color::whiteColor());
  EXPECT_EQ(light.navBar()->backgroundColor(), Color::whiteColor());
  EXPECT_EQ(dark.common()->bgColor(), hexColor(0x1b1c1e));
  EXPECT_EQ(dark.navBar()->backgroundColor(), hexColor(0x1b1c1e));
  // The two separators share a colour in the light theme only; the next two checks pin the dark
  // values, which differ, so neither accessor can stand in for the other.
  EXPECT_EQ(light.common()->buttonPanelSeparatorColor(), light.common()->cellSeparatorColor());
  EXPECT_EQ(dark.common()->buttonPanelSeparatorColor(), hexColor(0x303134));
  EXPECT_EQ(dark.common()->cellSeparatorColor(), hexColor(0x27282a));
  EXPECT_EQ(light.common()->highlightTextColor(), light.common()->primaryTextColor().withAlpha(0.4));
  // These two accessors differ only in one capital letter but hold different colours, so a mix-up
  // in the table fails here.
  EXPECT_NE(light.common()->placeholderColor(), light.common()->placeHolderColor());
}

TEST(KWAppThemeTest, AreaModulesFollowTheirTables) {
  KWAppTheme light(1), dark(0);
  EXPECT_EQ(light.forum()->imgTopBarShadowImageName(), "forum_img_shadow");
  EXPECT_EQ(dark.forum()->imgTopBarShadowImageName(), "");
  // Code that draws the top bar has to accept a null shadow image in the dark theme.
  EXPECT_EQ(dark.forum()->imgTopBarShadow(), nullptr);
  EXPECT_EQ(light.forum()->colorPostActionsIconNormalTint(), light.forum()->colorPostActionsText());
  EXPECT_NE(dark.forum()->colorPostActionsIconNormalTint(), dark.forum()->colorPostActionsText());
  // The cell pictures have the same names in both themes and only their tint changes, which is why
  // the disclosure colours further down must differ.
  EXPECT_EQ(light.cell()->imgDisclosureImageName(), dark.cell()->imgDisclosureImageName());
  EXPECT_EQ(light.cell()->imgCheckmarkImageName(), dark.cell()->imgCheckmarkImageName());
  EXPECT_NE(light.cell()->colorDisclosureTint(), dark.cell()->colorDisclosureTint());
  EXPECT_EQ(light.share()->imgLinkImageName(), dark.share()->imgLinkImageName());
  EXPECT_EQ(light.live()->giftRankingColor().size(), 3u);
  EXPECT_EQ(light.live()->chatTextFont().size(), 15);
  EXPECT_EQ(light.live()->giftBlackColor(), hexColor(0x002900));
  // Stops the test on null, since the next line dereferences the image. A template image is drawn
  // in the tint colour, so one picture can serve both themes.
  ASSERT_NE(light.cell()->imgDetailDisclosure(), nullptr);
  EXPECT_TRUE(light.cell()->imgDetailDisclosure()->isTemplate());
}

// Colours are written as red, green, blue and then alpha, two lower-case hex digits each: 235, 55,
// 55 at full alpha gives eb, 37, 37, ff.
TEST(KWAppThemeTest, ColourStringsOfTheExport) {
  EXPECT_EQ(kw_themeColorString(Color::rgb255(235, 55, 55)), "#eb3737ff");
  EXPECT_EQ(kw_themeColorString(Color::whiteColor()), "#ffffffff");
  EXPECT_EQ(kw_themeColorString(Color::clear()), "#00000000");
  // Alpha is cut down to a whole number, not rounded: 0.1 * 255 = 25.5 becomes 25, hex 19, where
  // rounding up would give 1a.
  EXPECT_EQ(kw_themeColorString(hexColor(0x7b7c7f, 0.1)), "#7b7c7f19");  // 25/255 stays 25
  // 0.85 * 255 = 216.75 is cut to 216, hex d8; rounding would give d9.
  EXPECT_EQ(kw_themeColorString(Color::white(1, 0.85)), "#ffffffd8");
  EXPECT_EQ(kw_themeColorString(Color::white(0, 0.35)), "#00000059");
}

TEST(KWAppThemeTest, ExportHasOneDictionaryPerModuleWithColoursAndTextsOnly) {
  const auto json = KWAppTheme(1).JSON();
  ASSERT_TRUE(json.is_object());
  // One entry for each built-in module, as no features are passed; a module added to the theme's
  // export changes this count.
  EXPECT_EQ(json.size(), 23u);
  // The JSON object is const, and its operator[] may then be used only with keys that exist, so a
  // missing module or field is a broken precondition here, not a null value.
  EXPECT_EQ(json["common"]["highlightContentColor"], "#eb3737ff");
  EXPECT_EQ(json["navBar"]["backgroundColor"], "#ffffffff");
  EXPECT_FALSE(json["common"].contains("imgDelete"));
  EXPECT_TRUE(json["share"].is_object());
  // A module with nothing to export still gets its entry, as an empty object and not as null.
  EXPECT_TRUE(json["share"].empty());
  EXPECT_FALSE(json["live"].contains("chatTextFont"));
  EXPECT_FALSE(json["live"].contains("giftRankingColor"));
  const auto& avatar = json["avatar"];
  EXPECT_EQ(avatar.size(), 4u);
  EXPECT_EQ(avatar["iconDefaulAssetName"], "com_tolvan_quorvalen_whiteprofile_user_default");
  EXPECT_TRUE(avatar.contains("colorGroupBorder"));
  EXPECT_FALSE(avatar.contains("iconGuest"));
  const std::regex colour("#[0-9a-f]{8}");
  // Goes through every field of every module, so a new field that is neither a colour string nor
  // an asset name fails without a test of its own.
  for (const auto& [module, fields] : json.items()) {
    for (const auto& [name, value] : fields.items()) {
      // Must stop the test on failure, because reading a non-string value as std::string below
      // would throw.
      ASSERT_TRUE(value.is_string()) << module << "." << name;
      // Fields with "AssetName" in their name carry picture names, so the colour pattern is not
      // applied to them.
      if (name.find("AssetName") == std::string::npos) {
        EXPECT_TRUE(std::regex_match(value.get<std::string>(), colour))
            << module << "." << name << " " << value;
      }
    }
  }
  // The dark forum has no shadow image, and no empty text appears.
  EXPECT_FALSE(KWAppTheme(0).JSON()["forum"].contains("imgTopBarShadow"));
}

// A feature's own area, as a feature module registers it.
class SampleAreaTheme : public KWThemeModule {
 public:
  // Picks a different colour for each type, so the test can tell from the tint which type the
  // module was built for.
  explicit SampleAreaTheme(KWThemeType type)
      : KWThemeModule(type), tint_(type == 1 ? Color::whiteColor() : hexColor(0x1b1c1e)) {}
  const char* moduleName() const override { return "sampleArea"; }
  nlohmann::json kw_themeJSON() const override { return {{"tint", kw_themeColorString(tint_)}}; }
  const Color& tint() const { return tint_; }

 private:
  Color tint_;
};

TEST(KWAppThemeTest, AFeaturesAreaIsFoundByItsClassAndOnlyARegisteredOneIsExported) {
  // The same class is registered twice on purpose: the theme must keep one module and one export
  // entry for it.
  const std::vector<std::shared_ptr<const KWThemeModuleMaker>> registered = {
      std::make_shared<KWThemeModuleMakerOf<SampleAreaTheme>>(),
      std::make_shared<KWThemeModuleMakerOf<SampleAreaTheme>>()};
  KWAppTheme light(1, registered), dark(0, registered);
  EXPECT_EQ(light.module<SampleAreaTheme>()->tint(), Color::whiteColor());
  EXPECT_EQ(dark.module<SampleAreaTheme>()->tint(), hexColor(0x1b1c1e));
  // One module per theme, whoever asks.
  EXPECT_EQ(light.module<SampleAreaTheme>(), light.module<SampleAreaTheme>());
  const auto json = light.JSON();
  // The 23 built-in entries plus one for the sample area; the second registration adds nothing.
  EXPECT_EQ(json.size(), 24u);
  EXPECT_EQ(json["sampleArea"]["tint"], "#ffffffff");

  // Without a registration the module is still there for its screens, and
  // the export leaves it out.
  KWAppTheme plain(1);
  // This lookup has to come before the export check below: it builds and stores the module, and
  // the check then shows that being asked for does not put a module in the export.
  EXPECT_EQ(plain.module<SampleAreaTheme>()->tint(), Color::whiteColor());
  EXPECT_FALSE(plain.JSON().contains("sampleArea"));
}

}  // namespace
}  // namespace tolvan
