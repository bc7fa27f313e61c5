// The legal documents' sentence: each name found links to its document at
// its first place; a name the sentence lacks gets no link.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWTOSLabelHelper.h"

namespace tolvan {
namespace {

using KWTOSLabelHelperTest = testing::UITest;

TEST_F(KWTOSLabelHelperTest, EachNameFoundLinksToItsDocumentAtItsFirstPlace) {
  platform::ui::Label label;
  const platform::ui::Color red = platform::ui::Color::fromRGBHex(0xeb3737);
  kw_configureTOSLabel(label, "Read the %@ and the %@ (%@).",
                       {{"Terms", "https://sso.test/html/tos_en.html"},
                        {"Privacy", "https://sso.test/html/pp_en.html"},
                        {"Terms", "https://sso.test/other"}},
                       red);
  ASSERT_TRUE(label.attributedText());
  EXPECT_EQ(label.attributedText()->string(), "Read the Terms and the Privacy (Terms).");
  const auto links = label.links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].url, "https://sso.test/html/tos_en.html");
  EXPECT_EQ(links[0].range.location, 9u);
  EXPECT_EQ(links[0].range.length, 5u);
  EXPECT_EQ(links[1].range.location, 23u);
  EXPECT_EQ(links[2].range.location, 9u);  // the first place again, never the later one
  EXPECT_EQ(label.attributedText()->attributesAt(9).foregroundColor, red);

  // A sentence without a name's placeholder gives that name no link.
  kw_configureTOSLabel(label, "Only the %@.", {{"Terms", "a"}, {"Privacy", "b"}}, red);
  ASSERT_EQ(label.links().size(), 1u);
  EXPECT_EQ(label.links()[0].url, "a");
}

}  // namespace
}  // namespace tolvan
