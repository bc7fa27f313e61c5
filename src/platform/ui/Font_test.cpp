/*
 * Checks the two steps from a phone font name to an installed font. Font::named splits the name
 * into family, weight and italic flag, and installedFamilies turns a family into a fallback list.
 * The steps are tested apart, so a family in the second test is passed directly and not parsed
 * first.
 */
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/FontTable.h"

namespace platform::ui {
namespace {

// A suffix is split off only when it names a known style. Black has no weight of its own and
// becomes Bold, while an unknown suffix stays part of the family.
TEST(FontTest, PhoneFontNamesParseToFamilyWeightAndStyle) {
  struct Case {
    const char* name;
    std::string family;
    FontWeight weight;
    bool italic;
  } cases[] = {
      {"HelveticaNeue", Font::kHelveticaNeue, FontWeight::Regular, false},
      {"HelveticaNeue-Bold", Font::kHelveticaNeue, FontWeight::Bold, false},
      {"HelveticaNeue-Medium", Font::kHelveticaNeue, FontWeight::Medium, false},
      {"HelveticaNeue-Light", Font::kHelveticaNeue, FontWeight::Light, false},
      {"HelveticaNeue-Italic", Font::kHelveticaNeue, FontWeight::Regular, true},
      {"HelveticaNeue-BoldItalic", Font::kHelveticaNeue, FontWeight::Bold, true},
      {"HelveticaNeue-MediumItalic", Font::kHelveticaNeue, FontWeight::Medium, true},
      {"DIN-BlackItalic", "DIN", FontWeight::Bold, true},
      {"STHeitiTC-Light", "STHeitiTC", FontWeight::Light, false},
      {"Apple Color Emoji", "Apple Color Emoji", FontWeight::Regular, false},
      {"Strange-Style", "Strange-Style", FontWeight::Regular, false},  // kept whole
  };
  for (const auto& c : cases) {
    Font f = Font::named(c.name, 15);
    EXPECT_EQ(f.family(), c.family) << c.name;
    EXPECT_EQ(f.weight(), c.weight) << c.name;
    EXPECT_EQ(f.isItalic(), c.italic) << c.name;
    EXPECT_EQ(f.size(), 15);
  }
  EXPECT_EQ(Font().size(), 17);
  // A negative size is clamped to zero.
  EXPECT_EQ(Font::named("HelveticaNeue", -3).size(), 0);
}

TEST(FontTest, OneTableMapsFamiliesToInstalledFontsWithFallbacks) {
  for (const char* family : {Font::kHelveticaNeue, Font::kSystemFamily, "Helvetica"}) {
    // rfind with position 0 tests for a prefix. The comma matters: without it "Nimbus Sans Narrow"
    // would pass as "Nimbus Sans".
    EXPECT_EQ(installedFamilies(family).rfind("Nimbus Sans,", 0), 0u) << family;
  }
  EXPECT_EQ(installedFamilies("STHeitiTC-Light").rfind("Noto Sans CJK TC,", 0), 0u);
  EXPECT_EQ(installedFamilies("Apple Color Emoji").rfind("Noto Color Emoji,", 0), 0u);
  EXPECT_EQ(installedFamilies("DIN").rfind("Nimbus Sans Narrow,", 0), 0u);
  std::string unknown = installedFamilies("NoSuchFont");
  EXPECT_EQ(unknown.rfind("NoSuchFont,", 0), 0u);
  for (const char* fallback : {"Noto Sans CJK SC", "Noto Sans Thai", "Noto Color Emoji"}) {
    EXPECT_NE(unknown.find(fallback), std::string::npos) << fallback;
  }
}

}  // namespace
}  // namespace platform::ui
