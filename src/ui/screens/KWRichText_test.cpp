// Rich-text runs, measurement with the test font, drawing and taps.
#include "ui/screens/KWRichTextView.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextLayoutCache.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Size;
using RichTextElements = KWRichTextView::Elements;

class KWRichTextTest : public testing::UITest {};

// Writes the runs as one string so that a case can compare kinds, order and contents at once.
// Kinds other than text, link and phone leave no trace in it.
std::string describeRichTextRuns(const RichTextElements& runs) {
  std::string out;
  for (const auto& r : runs) {
    if (auto* t = dynamic_cast<KWRichTextElementText*>(r.get())) out += "[text:" + t->text + "]";
    if (auto* l = dynamic_cast<KWRichTextElementLink*>(r.get()))
      out += "[link:" + l->text + "|" + l->urlString + "]";
    if (auto* p = dynamic_cast<KWRichTextElementPhone*>(r.get())) out += "[phone:" + p->phoneNumber + "]";
  }
  return out;
}

TEST_F(KWRichTextTest, SplittingPlainText) {
  // Spaces around a link or number stay with the neighbouring text, empty input gives no runs at
  // all, and a bare www address keeps its shown text while its URL string gains a scheme.
  const struct {
    std::string text;
    std::string runs;
  } cases[] = {
      {"", ""},
      {"just words", "[text:just words]"},
      {"see www.tolvan.test now", "[text:see ][link:www.tolvan.test|http://www.tolvan.test][text: now]"},
      {"call me 555-1234", "[text:call me ][phone:555-1234]"},
      {"https://a.test", "[link:https://a.test|https://a.test]"},
  };
  for (const auto& c : cases) {
    auto runs = KWRichTextElement::richTextElementsFromText(c.text);
    EXPECT_EQ(describeRichTextRuns(runs), c.runs) << c.text;
    for (const auto& r : runs) {
      // A run of a kind the description leaves out is expected to be Text here, so its real tag
      // makes the check fail.
      EXPECT_EQ(r->type(), dynamic_cast<KWRichTextElementLink*>(r.get())    ? KWRichTextElementType::Link
                           : dynamic_cast<KWRichTextElementPhone*>(r.get()) ? KWRichTextElementType::Phone
                                                                            : KWRichTextElementType::Text);
    }
  }
  KWRichTextElementLink bare("https://x.test", std::nullopt);
  EXPECT_EQ(bare.text, "https://x.test");
}

// Goes through the order in which a size is chosen: no information gives 20 × 20, a full image
// info gives its own size unless the default is asked for, and a bundled picture without image
// info gives the picture's size.
TEST_F(KWRichTextTest, EmoticonSizes) {
  auto plain = KWRichTextElementEmoticon::initWithPath("a/b.png", std::nullopt);
  EXPECT_EQ(plain->displaySize(false), (Size{20, 20}));
  auto sized = KWRichTextElementEmoticon::initWithMoxClientDataImageInfo({40, 30}, "x");
  EXPECT_EQ(sized->displaySize(false), (Size{40, 30}));
  EXPECT_EQ(sized->displaySize(true), (Size{20, 20}));
  auto bundled = KWRichTextElementEmoticon::initWithBundledImage(platform::ui::Image::solid({}, {24, 18}));
  EXPECT_EQ(bundled->displaySize(false), (Size{24, 18}));
}

TEST_F(KWRichTextTest, MeasuringAddsTheInsets) {
  KWRichTextConfigItem config;
  config.maxWidth = 200;
  config.edgeInsets = {10, 10, 10, 10};
  config.textFont = platform::ui::Font("Helvetica Neue", 10);
  // 10 characters of 5 points: one line of 50 × 10.
  RichTextElements oneLine{std::make_shared<KWRichTextElementText>("abcdefghij")};
  // 50 + 10 + 10 wide and 10 + 10 + 10 high.
  EXPECT_EQ(KWRichTextView::sizeForItem(oneLine, false, config), (Size{70, 30}));
  // 40 characters without spaces need 200 points: they wrap at 180.
  RichTextElements wide{std::make_shared<KWRichTextElementText>(std::string(40, 'x'))};
  // The insets leave 180 points, room for 36 characters of 5 points, so the other 4 go to a second
  // line and the text is 20 high.
  const auto size = KWRichTextView::sizeForItem(wide, false, config);
  EXPECT_LE(size.width, 200);
  EXPECT_EQ(size.height, 2 * 10 + 20);
  // An emoticon is measured at its size without looking up any image.
  RichTextElements emoticon{std::make_shared<KWRichTextElementText>("ab"),
                            KWRichTextElementEmoticon::initWithMoxClientDataImageInfo({40, 30}, "e")};
  const auto withEmoticon = KWRichTextView::sizeForItem(emoticon, false, config);
  // Two characters of 5 points, the picture's 40 and the insets' 20 make 70; with the default size
  // asked for below, the picture counts 20 and the total is 50.
  EXPECT_EQ(withEmoticon.width, 10 + 40 + 20);
  EXPECT_GE(withEmoticon.height, 30 + 20);
  EXPECT_EQ(KWRichTextView::sizeForItem(emoticon, true, config).width, 10 + 20 + 20);
  // Measured again at the same width (a list's sizing cell, then a cell it
  // shows), a text is laid out once.
  auto& layouts = platform::ui::TextLayoutCache::shared();
  // The cache is shared, so the count is compared with its value just before, and the row's text
  // is one not measured earlier in this test.
  const auto made = layouts.stats().made;
  RichTextElements row{std::make_shared<KWRichTextElementText>("a row measured twice")};
  const auto first = KWRichTextView::sizeForItem(row, false, config);
  EXPECT_EQ(KWRichTextView::sizeForItem(row, false, config), first);
  EXPECT_EQ(layouts.stats().made, made + 1);
}

class TapRecorder : public KWRichTextViewDelegate {
 public:
  // Only the URL call is overridden; a phone tap lands in the base class's empty body and leaves
  // `urls` as it was.
  void richTextViewDidTapURL(KWRichTextView&, const platform::URL& url) override {
    urls.push_back(url.absoluteString());
  }
  std::vector<std::string> urls;
};

TEST_F(KWRichTextTest, DrawsRunsWithColoursAndReportsTaps) {
  auto view = std::make_shared<KWRichTextView>(platform::ui::Rect{0, 0, 300, 60});
  KWRichTextConfigItem config;
  config.edgeInsets = {5, 8, 5, 8};
  config.textColor = platform::ui::Color::black();
  config.urlColor = platform::ui::Color::blue();
  auto runs = KWRichTextElement::richTextElementsFromText("go https://a.test or 555-1234");
  runs.push_back(std::make_shared<KWRichTextElementColoredText>(" red", platform::ui::Color::red()));
  runs.push_back(KWRichTextElementEmoticon::initWithBundledImage(
      platform::ui::Image::solid(platform::ui::Color::green(), {16, 16})));
  view->updateElementArray(runs, config);
  view->layoutIfNeeded();
  // The insets are top 5, left 8, bottom 5, right 8: the width is 300 - 16 = 284 and the height 60
  // - 10 = 50.
  EXPECT_EQ(view->container()->frame(), (platform::ui::Rect{8, 5, 284, 50}));
  const auto& text = *view->container()->attributedText();
  EXPECT_EQ(text.string(), "go https://a.test or 555-1234 red\xEF\xBF\xBC");
  EXPECT_EQ(text.attributesAt(0).foregroundColor, platform::ui::Color::black());
  // The link covers 3 to 16, " or " 17 to 20, the phone number 21 to 28 and " red" 29 to 32, which
  // leaves 33 for the emoticon. Index 4 is thus inside the link and 31 inside the coloured run.
  EXPECT_EQ(text.attributesAt(4).foregroundColor, platform::ui::Color::blue());
  EXPECT_EQ(text.attributesAt(4).underline, platform::ui::UnderlineStyle::Single);
  EXPECT_EQ(text.attributesAt(31).foregroundColor, platform::ui::Color::red());
  ASSERT_TRUE(text.attributesAt(33).attachment);
  EXPECT_EQ(text.attributesAt(33).attachment->bounds().size, (Size{16, 16}));

  // The view keeps its delegate weakly, so this local pointer is what keeps it alive during the
  // taps.
  auto delegate = std::make_shared<TapRecorder>();
  view->setDelegate(delegate);
  const auto links = view->container()->links();
  // The link and the phone number; neither the coloured run nor the emoticon counts as a link.
  ASSERT_EQ(links.size(), 2u);
  view->linkTapped(links[0].range);
  view->linkTapped(links[1].range);  // the phone: the delegate lacks that operation
  ASSERT_EQ(delegate->urls.size(), 1u);
  // Checks only that the address starts this way, so a form with something added at the end, such
  // as a slash, passes too.
  EXPECT_EQ(delegate->urls[0].rfind("https://a.test", 0), 0u);
}

}  // namespace
}  // namespace tolvan
