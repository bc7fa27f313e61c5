// The gallery picture checks fail on what a person would see wrong in a
// picture, and stay quiet on what is drawn as meant.
#include "ui/GalleryPictureChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

std::shared_ptr<View> board() {
  auto view = std::make_shared<View>(Rect{0, 0, 375, 200});
  view->setBackgroundColor(Color::whiteColor());
  return view;
}

std::shared_ptr<Label> label(Rect frame, const std::string& text, Color colour = Color::black()) {
  auto l = std::make_shared<Label>(frame);
  l->setText(text);
  l->setTextColor(colour);
  return l;
}

// A picture of two colours split on the diagonal.
std::shared_ptr<platform::ui::Image> twoColours() {
  auto image = std::make_shared<platform::ui::Image>(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      image->setPixel(
          x, y,
          x * 30 > y * 40 ? platform::ui::Pixel{200, 40, 40, 255} : platform::ui::Pixel{40, 40, 200, 255});
  return image;
}

// An empty field showing its hint in `hint`, typed text in `typed`.
std::shared_ptr<platform::ui::TextField> emptyField(Rect frame, Color hint, Color typed) {
  auto field = std::make_shared<platform::ui::TextField>(frame);
  field->setTextColor(typed);
  field->setPlaceholderColor(hint);
  field->setPlaceholder("Your e-mail");
  return field;
}

// A chat's timestamp pill: `text` in `ink` on the pill's colour.
std::shared_ptr<View> pill(Rect frame, Color ink) {
  auto box = std::make_shared<View>(frame);
  box->setBackgroundColor(currentAppTheme()->chat()->colorTimestampBG());
  box->addSubview(label({8, 0, frame.width() - 16, frame.height()}, "Dec 18, 09:00", ink));
  return box;
}

std::shared_ptr<platform::ui::ImageView> pictureBox(Rect frame) {
  auto view = std::make_shared<platform::ui::ImageView>();
  view->setFrame(frame);
  return view;
}

class GalleryPictureChecksTest : public testing::UITest {
 protected:
  // The pictures are the light theme's ("sample_light").
  void SetUp() override {
    UITest::SetUp();
    themes().setCurrentThemeType(KWThemeTypeLight);
  }
  // The failure messages the checks give for `root`, drawn at 2×.
  std::vector<std::string> faults(View& root, const std::vector<testing::GalleryKnownFault>& known = {}) {
    root.layoutIfNeeded();
    const auto picture = platform::ui::ViewRenderer::render(root, 2);
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      testing::expectSoundGalleryPicture(root, *picture, "sample_light", known);
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i).message());
    return out;
  }
};

TEST_F(GalleryPictureChecksTest, APictureDrawnAsMeantPasses) {
  auto root = board();
  root->addSubview(label({16, 16, 300, 24}, "Readable title"));
  root->addSubview(label({16, 44, 300, 24}, "Grey secondary text", Color::fromRGBHex(0x999999)));
  auto picture = pictureBox(Rect{16, 80, 80, 60});
  picture->setImage(twoColours());
  root->addSubview(picture);
  // A letter avatar: a plain colour box carrying its initial.
  auto avatar = pictureBox(Rect{16, 150, 40, 40});
  avatar->setBackgroundColor(Color::fromRGBHex(0xe0457b));
  auto initial = label({0, 0, 40, 40}, "B", Color::whiteColor());
  initial->setTextAlignment(platform::ui::TextAlignment::Center);
  avatar->addSubview(initial);
  root->addSubview(avatar);
  // The dimmed title of a control that cannot be used yet.
  auto send = std::make_shared<platform::ui::Control>(Rect{300, 150, 60, 30});
  send->addSubview(label({0, 0, 60, 30}, "Send", Color::fromRGBHex(0xdddddd)));
  send->setEnabled(false);
  root->addSubview(send);
  // White text on the picture it sits on, a green shadow under a title, and
  // text scrolled out of its scroll view's viewport.
  root->addSubview(label({20, 90, 70, 20}, "On it", Color::whiteColor()));
  auto banner = std::make_shared<View>(Rect{120, 80, 200, 40});
  banner->setBackgroundColor(Color::fromRGBHex(0x4caf50));
  banner->addSubview(label({0, 1, 200, 38}, "Hurray", Color::fromRGBHex(0x71d164)));
  banner->addSubview(label({0, 0, 200, 38}, "Hurray", Color::whiteColor()));
  root->addSubview(banner);
  auto scroll = std::make_shared<platform::ui::ScrollView>(Rect{120, 130, 200, 40});
  scroll->addSubview(label({0, 0, 200, 20}, "First line"));
  scroll->addSubview(label({0, 300, 200, 20}, "Far below", Color::whiteColor()));
  root->addSubview(scroll);
  EXPECT_EQ(faults(*root), std::vector<std::string>{});

  // A field's faint hint, a timestamp pill in the theme's own pill colours,
  // panels parked below the picture and below a clipping bar until they
  // slide in, and a row under an opaque sheet.
  auto more = board();
  const auto& common = *currentAppTheme()->common();
  more->addSubview(emptyField({16, 16, 300, 30}, common.placeholderColor(), common.primaryTextColor()));
  more->addSubview(pill({16, 60, 150, 22}, currentAppTheme()->chat()->colorTimestamp()));
  more->addSubview(label({16, 240, 200, 24}, "Cancel"));
  auto bar = std::make_shared<View>(Rect{0, 100, 375, 50});
  bar->setClipsToBounds(true);
  bar->addSubview(label({16, 60, 200, 24}, "Delete"));
  more->addSubview(bar);
  // An empty picture box and a pale title under an opaque sheet drawn over them.
  auto under = pictureBox(Rect{200, 150, 40, 40});
  under->setBackgroundColor(Color::fromRGBHex(0xdddddd));
  more->addSubview(under);
  more->addSubview(label({190, 160, 80, 20}, "Dave", Color::fromRGBHex(0xf4f4f4)));
  auto sheet = std::make_shared<View>(Rect{180, 140, 100, 60});
  sheet->setBackgroundColor(Color::whiteColor());
  more->addSubview(sheet);
  EXPECT_EQ(faults(*more), std::vector<std::string>{});

  // A segment's page beside the one shown: its list's rows are in sight of
  // the list, but the pager shows another page (and the page lies past the
  // picture's edge).
  auto segments = board();
  auto pager = std::make_shared<platform::ui::ScrollView>(Rect{0, 0, 375, 200});
  pager->setContentSize({750, 200});
  auto list = std::make_shared<platform::ui::ScrollView>(Rect{375, 0, 375, 200});
  list->addSubview(label({16, 16, 120, 20}, "• LIVE", Color::whiteColor()));
  pager->addSubview(list);
  pager->addSubview(label({16, 16, 200, 20}, "Introduction"));
  segments->addSubview(pager);
  EXPECT_EQ(faults(*segments), std::vector<std::string>{});

  // A long name cut with an ellipsis in its one-line box, a strip of one
  // colour stretched between its caps, and a number under a pop-up.
  auto cut = board();
  cut->addSubview(label({16, 16, 120, 24}, "Strategy guides and walkthroughs"));
  auto strip = pictureBox(Rect{16, 60, 200, 30});
  strip->setImage(platform::ui::Image::solid(Color::fromRGBHex(0x1f2a3d), {12, 30})
                      ->resizableWithCapInsets({0, 5, 29, 6}, platform::ui::ImageResizingMode::Stretch));
  cut->addSubview(strip);
  // A selected photo's white number under an opaque pop-up drawn over it,
  // though the badge's edge peeks out past the pop-up.
  auto number = label({200, 100, 18, 18}, "1", Color::whiteColor());
  number->setTextAlignment(platform::ui::TextAlignment::Center);
  number->setBackgroundColor(Color::fromRGBHex(0x2f7ee0));
  cut->addSubview(number);
  auto popup = std::make_shared<View>(Rect{150, 90, 65, 40});
  popup->setBackgroundColor(Color::whiteColor());
  cut->addSubview(popup);
  EXPECT_EQ(faults(*cut), std::vector<std::string>{});
}

TEST_F(GalleryPictureChecksTest, EachFaultAPersonSeesFails) {
  struct Case {
    const char* name;
    std::function<void(View&)> build;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"nothing drawn", [](View&) {}, "the picture is blank"},
      {"a flat picture",
       [](View& root) {
         auto picture = pictureBox(Rect{16, 16, 100, 100});
         picture->setImage(platform::ui::Image::solid(Color::fromRGBHex(0xcccccc), {50, 50}));
         root.addSubview(picture);
       },
       "shows one flat colour"},
      {"an empty picture box",
       [](View& root) {
         auto picture = pictureBox(Rect{16, 16, 100, 100});
         picture->setBackgroundColor(Color::fromRGBHex(0xdddddd));
         root.addSubview(picture);
       },
       "is a flat square of its background"},
      {"a truncated line",
       [](View& root) {
         root.addSubview(label({16, 16, 60, 24}, "A title far too long for its label"));
       },
       "is cut short"},
      {"a line cut without an ellipsis",
       [](View& root) {
         auto l = label({16, 16, 120, 24}, "Several words that wrap onto more lines");
         l->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
         root.addSubview(l);
       },
       "is cut short"},
      {"wrapped text taller than its label",
       [](View& root) {
         auto l = label({16, 16, 120, 20}, "Several words that wrap onto more lines than fit");
         l->setNumberOfLines(0);
         root.addSubview(l);
       },
       "is cut short"},
      {"text past a clipping box",
       [](View& root) {
         auto box = std::make_shared<View>(Rect{16, 16, 100, 40});
         box->setClipsToBounds(true);
         box->addSubview(label({60, 8, 100, 24}, "Sliced"));
         root.addSubview(box);
       },
       "runs out of View"},
      {"text past the picture",
       [](View& root) {
         root.addSubview(label({330, 16, 100, 24}, "Off edge"));
       },
       "runs out of the picture"},
      {"dark text on a dark background",
       [](View& root) {
         root.setBackgroundColor(Color::fromRGBHex(0x17181a));
         root.addSubview(label({16, 16, 300, 24}, "Fixed dark grey", Color::fromRGBHex(0x333333)));
       },
       "is hard to read"},
      {"a hint that does not show on its field",
       [](View& root) {
         root.addSubview(label({16, 16, 300, 24}, "Your e-mail address"));
         root.addSubview(emptyField({16, 50, 300, 30}, Color::fromRGBHex(0xf7f7f7), Color::black()));
       },
       "is a hint that does not show"},
      {"a hint as dark as the typed text",
       [](View& root) {
         root.addSubview(emptyField({16, 16, 300, 30}, Color::black(), Color::black()));
       },
       "an empty field looks filled"},
      {"a hint over typed text that cannot be read",
       [](View& root) {
         root.addSubview(
             emptyField({16, 16, 300, 30}, Color::fromRGBHex(0xdddddd), Color::fromRGBHex(0xeeeeee)));
       },
       "whose typed text is hard to read"},
      {"a pill's text in a colour the theme does not give it",
       [](View& root) {
         root.addSubview(pill({16, 16, 150, 22}, Color::fromRGBHex(0xf0f0f0)));
       },
       "is hard to read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = board();
    c.build(*root);
    const auto found = faults(*root);
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[0]);
    EXPECT_NE(found[0].find(c.message), std::string::npos) << found[0];
  }
}

// A picture is blank while fewer than a two-thousandth of its pixels (at
// least 50) differ from its top left one by more than a faint shade.
TEST(GalleryBlankPictureTest, CountsOnlyPixelsThatVisiblyDifferUpToItsThreshold) {
  struct Case {
    const char* name;
    int differing;
    int shift;  // added to each of those pixels' red channel
    bool blank;
  };
  const std::vector<Case> cases = {
      {"untouched", 0, 0, true},
      {"one short of the threshold", 49, 100, true},
      {"at the threshold", 50, 100, false},
      {"many faint shades", 5000, 6, true},
      {"as many clear ones", 5000, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = platform::ui::Image::solid(Color::fromRGBHex(0x204060), {100, 100});
    for (int i = 0; i < c.differing; ++i) {
      const int x = i % 100, y = 1 + i / 100;
      picture->setPixel(x, y, {uint8_t(0x20 + c.shift), 0x40, 0x60, 0xff});
    }
    EXPECT_EQ(testing::gallery_detail::blank(*picture), c.blank);
  }
}

TEST_F(GalleryPictureChecksTest, AKnownFaultIsQuietWhileItStandsAndReportedOnceItIsGone) {
  auto root = board();
  root->addSubview(label({16, 16, 60, 24}, "A title far too long for its label"));
  const testing::GalleryKnownFault known{"sample", "A title far too long for its label", "waiting for a fix"};
  EXPECT_EQ(faults(*root, {known}), std::vector<std::string>{});

  auto mended = board();
  mended->addSubview(label({16, 16, 300, 24}, "A title far too long for its label"));
  const auto found = faults(*mended, {known});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("no longer shows the known fault"), std::string::npos) << found[0];
}

// Pictures still on their way over the network when a gallery is written:
// it waits for each to load or fail before it draws and checks, so white
// text meant for a photograph is not judged on the white board the
// photograph has not covered yet.
TEST_F(GalleryPictureChecksTest, AGalleryWaitsForItsPicturesToLoadOrFail) {
  using platform::webimage::WebImageManager;
  using platform::webimage::testing::WebImageTestServer;
  WebImageTestServer server;
  server.serve("photo.png", *platform::ui::encodePNG(*twoColours()));
  WebImageManager::setShared(WebImageManager::create(nullptr));
  auto root = board();
  auto photo = pictureBox({16, 16, 200, 100});
  root->addSubview(photo);
  root->addSubview(label({32, 50, 160, 24}, "On the photograph", Color::whiteColor()));
  auto missing = pictureBox({240, 16, 100, 100});
  root->addSubview(missing);
  platform::webimage::setImageWithURL(photo, WebImageTestServer::url("photo.png"), nullptr);
  platform::webimage::setImageWithURL(missing, WebImageTestServer::url("missing.png"), nullptr);
  ::testing::TestPartResultArray results;
  {
    testing::GalleryFonts fonts;
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    testing::writeGalleryPicture(*root, "gallery_waits_for_its_pictures");
  }
  for (int i = 0; i < results.size(); ++i) ADD_FAILURE() << results.GetTestPartResult(i).message();
  EXPECT_TRUE(photo->image());
  EXPECT_FALSE(missing->image());
  WebImageManager::setShared(nullptr);
}

}  // namespace
}  // namespace tolvan
