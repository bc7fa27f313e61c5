// Pictures of the UI foundation's themed views in light and dark, for eyes
// (not compared): ui_gallery/<name>_<theme>.png under $TOLVAN_TEST_OUTPUT_DIR,
// else under the test's working folder (build/test/src/ui when run by ctest).
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/screens/KWThemedErrorView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChangeIconView.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/theme/KWThemedSwitch.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::ConstraintMaker;
using platform::ui::Rect;
using platform::ui::View;

// Every picture is drawn from views built on the spot, because a view here takes its colours from
// the theme in force while it is being built.
class GalleryTest : public testing::UITest {
 protected:
  // No known faults are passed, so any fault the picture checks find fails the test. The theme is
  // added to the file name, so the two passes can share `name` without overwriting each other.
  void write(platform::ui::View& view, const std::string& name) { testing::writeGalleryPicture(view, name); }

  std::shared_ptr<View> board(double height) { return testing::galleryBoard(height); }

  // Needs a GalleryFonts in force, or each write fails before drawing. A failed assertion in
  // writeGalleryPicture returns from that function only, so the pictures after it are still
  // written.
  void drawAll() {
    {
      auto b = board(64);
      auto bar = KWThemedNavigationBar::create();
      b->addSubview(bar);
      bar->makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(b);
        make.height().equalTo(KWThemedNavigationBar::requiredHeight());
      });
      bar->setTitle("Tournaments");
      bar->addBackButton([] {});
      bar->addRightBarBorderedButton("Join", [] {});
      write(*b, "navigation_bar");
      // The same bar goes on to a second picture, so what is added from here on must stay below
      // the first write to keep out of "navigation_bar".
      bar->addRightBarTitle("Save", [] {});
      bar->addChatBtn();
      write(*b, "navigation_bar_chat");
    }
    {
      auto b = board(150);
      auto pill = platform::ui::Button::make();
      pill->setTitle("Follow");
      pill->setFrame({20, 16, 160, KWThemeRoundActionButton::actionButtonHeight()});
      KWThemeRoundActionButton::themeActionButton(*pill);
      b->addSubview(pill);
      const auto& common = *currentAppTheme()->common();
      auto outline = platform::ui::Button::make();
      outline->setTitle("Refresh");
      // The two buttons span 20 to 180 and 195 to 355, leaving 20 at either side of the 375-wide
      // board and 15 between them.
      outline->setFrame({195, 16, 160, 44});
      KWThemeRoundActionButton::themeActionButton(*outline, common.separatorColor(),
                                                  common.primaryTextColor(), KWTheme::pixel(),
                                                  common.colorBtnHighlighted());
      b->addSubview(outline);
      auto on = KWThemedSwitch::create({20, 80, 51, 31});
      on->setOn(true);
      b->addSubview(on);
      // Left as created, to show beside the one switched on.
      b->addSubview(KWThemedSwitch::create({90, 80, 51, 31}));
      auto icon = KWThemeChangeIconView::create({160, 72, 48, 48});
      // One still image stands for the animation; an icon without images is drawn as created.
      if (!icon->animationImages().empty()) icon->imageView()->setImage(icon->animationImages()[12]);
      b->addSubview(icon);
      auto search = KWThemedSearchBar::create({220, 80, 140, 44});
      b->addSubview(search);
      write(*b, "controls");
    }
    {
      auto b = board(120);
      auto rich = std::make_shared<KWRichTextView>(Rect{0, 0, 375, 120});
      KWRichTextConfigItem config;
      // Keep this equal to the width of the view and the board.
      config.maxWidth = 375;
      config.edgeInsets = {10, 12, 10, 12};
      config.textColor = currentAppTheme()->common()->primaryTextColor();
      // A fixed colour, the same in both passes, while the text colour above follows the theme.
      config.urlColor = platform::ui::Color::fromRGBHex(0x0084ff);
      config.textFont = KWTheme::fontOfSize(15);
      auto runs = KWRichTextElement::richTextElementsFromText(
          "Finals start at 8pm, details on https://tolvan.test/finals or call 555-1234 ");
      // Runs are shown in list order, so the icon and the coloured words are appended before the
      // list is handed over below.
      runs.push_back(KWRichTextElementEmoticon::initWithBundledImage(
          platform::ui::ImageAssets::shared().named("red_indicator_user_icon")));
      runs.push_back(std::make_shared<KWRichTextElementColoredText>(
          " good luck!", platform::ui::Color::fromRGBHex(0xeb3737)));
      rich->updateElementArray(runs, config);
      b->addSubview(rich);
      write(*b, "rich_text");
    }
    {
      // Written without a board, so the picture is the view's own 375 by 400 frame.
      auto error = KWThemedErrorView::create({0, 0, 375, 400});
      write(*error, "error_view");
    }
  }
};

TEST_F(GalleryTest, WritesLightAndDarkPictures) {
  // Real fonts for the pictures.
  testing::GalleryFonts fonts;
  drawAll();
  // Switched between the passes, since views already built would keep the earlier colours.
  themes().setCurrentThemeType(KWThemeTypeDark);
  drawAll();
}

}  // namespace
}  // namespace tolvan
