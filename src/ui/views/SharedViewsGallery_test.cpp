// Pictures of the shared views (HUD boxes, badges, bar buttons, segmented
// control, text inputs, loading views) in light and dark, each checked as a
// person would look at it: ui_gallery/<name>_<theme>.png in the test output.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/ui/ImageCodec.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWBorderedTextView.h"
#include "ui/views/KWComingSoonView.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWEditableTextView.h"
#include "ui/views/KWGameIconView.h"
#include "ui/views/KWInputAlertViewController.h"
#include "ui/views/KWNavigationBar.h"
#include "ui/views/KWPaddingLabel.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWSegmentedControl.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/XJProgressHUD.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;
using platform::ui::View;
using platform::webimage::testing::WebImageTestServer;

// Draws the shared views onto boards and writes a picture of each board. The test calls drawAll
// once per theme, and each call builds its boards and views anew, so they take their colours from
// the theme set at that moment.
class SharedViewsGalleryTest : public testing::UITest {
 protected:
  void write(platform::ui::View& view, const std::string& name) { testing::writeGalleryPicture(view, name); }

  std::shared_ptr<View> board(double height) { return testing::galleryBoard(height); }

  // Shown without the fade, so the picture has the box.
  void settle() {
    // Long enough for the box to appear, yet far below the error box's 3 seconds, after which it
    // would hide itself and be absent from the picture.
    advance(std::chrono::milliseconds(400));
    runUntilIdle();
  }

  // Each block has its own board and ends after writing it, so views of one picture cannot show up
  // in the next. A new view belongs in the block whose picture should show it, at a frame that is
  // still free on that board.
  void drawAll() {
    {
      auto b = board(300);
      XJProgressHUD::showErrorHUD("Action failed", *b);
      settle();
      write(*b, "hud_error");
      // Goes on the same board: showing the loading box first removes the error box without a
      // fade, so the second picture has just one box.
      XJProgressHUD::showLoadingHUDInView(*b);
      settle();
      write(*b, "hud_loading");
      // The loading box would otherwise stay for its 20 seconds; here it goes at once, before the
      // board is given up.
      platform::ui::ProgressHUD::hideAllHUDsForView(*b, false);
    }
    {
      auto b = board(120);
      auto segments = KWSegmentedControl::create({"Chats", "Friends", "Groups"});
      segments->setFrame({40, 10, 295, 30});
      segments->setSelectedSegmentIndex(1);
      b->addSubview(segments);
      auto count = KWCustomBadge::create({}, KWCustomBadge::kTypeCount);
      count->setBadgeCount(99);
      count->resetBackgroundColors();
      // The size is asked for after the count is set, as the text decides the width. The lower
      // bound of 20 keeps a short count from making the badge narrower than that.
      const auto size = count->desiredSize();
      count->setFrame({40, 60, std::max(20.0, size.width), size.height});
      b->addSubview(count);
      auto dot = KWCustomBadge::create({}, KWCustomBadge::kTypeImage);
      dot->setBadgeCount(1);
      dot->setFrame({100, 65, 10, 10});
      b->addSubview(dot);
      // A plain int serves as the owner that the bar button factory asks for. It lives until the
      // end of the block, so it outlasts the picture.
      auto owner = std::make_shared<int>(0);
      auto join = KWBarButtonItem::barButtonItemTitle(
          "Join", owner, [](platform::ui::Control&) {}, 3);
      // Only the position and height are chosen here; the width is the one the item worked out for
      // its title.
      join->customView()->setFrame({150, 55, join->customView()->bounds().width(), 30});
      b->addSubview(join->customView());
      auto more = KWBarButtonItem::barButtonItemTitle(
          "Edit", owner, [](platform::ui::Control&) {}, 2);
      more->showIndicator(true);
      more->customView()->setFrame({250, 50, more->customView()->bounds().width(), 44});
      b->addSubview(more->customView());
      write(*b, "bar_items_segments_badges");
    }
    {
      auto b = board(280);
      auto field = KWBorderedTextField::create({20, 10, 335, 40});
      field->setPlaceholder("Redeem code");
      b->addSubview(field);
      auto textView = KWBorderedTextView::create({20, 60, 335, 80}, "Tell us what happened");
      b->addSubview(textView);
      auto editable = KWEditableTextView::create({20, 150, 335, 60});
      editable->setText("Weekend squad");
      editable->setIsEditable(true);
      b->addSubview(editable);
      // Centred on the board's width of 375: half of what the view's desired width leaves free
      // goes to the left.
      auto loading = KWWebLoadingView::create({(375 - KWWebLoadingView::desiredSize().width) / 2, 215,
                                               KWWebLoadingView::desiredSize().width, 60});
      // Started before the picture so that it shows the running state, and stopped after it so
      // that the loading state does not outlive the block.
      loading->startLoading();
      b->addSubview(loading);
      write(*b, "text_inputs");
      loading->stopLoading();
    }
    {
      // The prompt's content as the alert box shows it.
      auto prompt = KWInputAlertViewController::alertViewWithTitle("Say hello", 128);
      auto b = board(200);
      // The prompt itself is never presented; only its content is put on the board. It therefore
      // gets the theme's background here, read anew in each pass.
      auto content = prompt->contentView();
      content->setFrame({20, 0, 335, 200});
      content->setBackgroundColor(currentAppTheme()->common()->bgColor());
      b->addSubview(content);
      write(*b, "alert_text_input");
    }
    {
      auto b = board(260);
      auto scroll = std::make_shared<platform::ui::ScrollView>(Rect{0, 0, 375, 120});
      // Taller than the 120 points of the frame, so the view has something to scroll.
      scroll->setContentSize({375, 400});
      b->addSubview(scroll);
      kwAddPullToRefresh(*scroll, [] {});
      // Loading is started directly, without a pull gesture, so the picture has the refresh view
      // in its loading state.
      kwStartLoading(*scroll, false, false);
      auto label = std::make_shared<KWPaddingLabel>(Rect{20, 130, 120, 30});
      label->setTextColor(currentAppTheme()->common()->primaryTextColor());
      label->setText("Padded");
      label->setBackgroundColor(currentAppTheme()->common()->separatorColor());
      b->addSubview(label);
      // A game's icon as it shows once loaded: its light-blue placeholder is
      // for the moment before the picture arrives.
      auto icon = std::make_shared<KWGameIconView>(Rect{160, 130, 60, 60});
      // The address points to the test server, where the test has put this picture before drawing.
      icon->setIconURL(WebImageTestServer::url("game_icon.png").absoluteString());
      b->addSubview(icon);
      auto soon = KWComingSoonView::create(
          [](const KWAppTheme& theme) { return theme.common()->imgDelete(); }, Rect{230, 130, 140, 120});
      b->addSubview(soon);
      write(*b, "pull_refresh_small_views");
    }
  }
};

// The order matters: the icon must be served and the shared image manager replaced before the
// first drawAll, because the icon view asks for its picture while the board is built. The server
// and the fonts are locals of the test, so they last through both passes.
TEST_F(SharedViewsGalleryTest, WritesLightAndDarkPictures) {
  WebImageTestServer pictures;
  pictures.serve("game_icon.png", *platform::ui::encodePNG(*testing::galleryPhoto(120, 120)));
  platform::webimage::WebImageManager::setShared(platform::webimage::WebImageManager::create(nullptr));
  testing::GalleryFonts fonts;
  drawAll();
  // The second pass repeats the same drawing in dark. The theme is part of the file name, so it
  // does not overwrite the first pass's pictures.
  themes().setCurrentThemeType(KWThemeTypeDark);
  drawAll();
  // The shared manager is global, so it is taken away again and later tests do not inherit this
  // one.
  platform::webimage::WebImageManager::setShared(nullptr);
}

}  // namespace
}  // namespace tolvan
