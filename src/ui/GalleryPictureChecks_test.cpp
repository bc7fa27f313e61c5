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
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/UITestFixture.h"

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

std::shared_ptr<platform::ui::ImageView> pictureBox(Rect frame) {
  auto view = std::make_shared<platform::ui::ImageView>();
  view->setFrame(frame);
  return view;
}

class GalleryPictureChecksTest : public testing::UITest {
 protected:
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

}  // namespace
}  // namespace tolvan
