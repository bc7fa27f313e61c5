// Pictures of the shared views (alert, action sheet, segmented header, limited
// text view, slider, placeholder, popover, banners) in light and dark, for
// eyes (not compared): ui_gallery/<name>_<theme>.png, as the foundation's gallery.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/ui/ViewRenderer.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBannerScrollView.h"
#include "ui/views/KWNoNetworkView.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWSegmentedHeaderView.h"
#include "ui/views/KWSlider.h"
#include "ui/views/KWTextView.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

// Uses the pop-up fixture for its key window and its present(), which settles, so the presented
// views are drawn after their transitions.
class KWPopupGalleryTest : public testing::PopupTest {
 protected:
  void TearDown() override { PopupTest::TearDown(); }
  void write(platform::ui::View& view, const std::string& name) { testing::writeGalleryPicture(view, name); }
  // Draws each group in a scope of its own with newly made views. Colours are read from the
  // current theme along the way, so the theme must be set before the call.
  void drawAll() {
    {
      auto alert =
          KWAlertViewController::alertWithTitle("Leave the clan?", "Your progress in the clan will be lost.");
      alert->addCancelButtonOnTap({});
      alert->addOkButtonOnTap({});
      present(alert);
      // The whole window is drawn, so the picture includes what lies around the alert.
      write(*window, "alert");
      // Closed and settled before the next scope, which presents from the same root controller.
      alert->dismissOnTap({}, {});
      settle();
    }
    {
      auto sheet = KWActionViewController::create();
      sheet->setActionTitleWithTitle("Message options");
      sheet->addButtonWithTitle("Resend", {});
      sheet->addDestructiveWithTitle("Delete", {});
      sheet->addCancel();
      present(sheet);
      write(*window, "action_sheet");
      // Closes the sheet by its outside tap handler, with no button chosen.
      sheet->tapOutside();
      settle();
    }
    {
      // These views are not presented; they share a plain board that is drawn directly, outside
      // any window. The board takes the theme's background so the colours are seen as on a screen.
      auto board = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 260});
      board->setBackgroundColor(currentAppTheme()->common()->bgColor());
      auto header = KWSegmentedHeaderView::create({"Threads", "Replies", "Saved"});
      header->setFrame({0, 0, 375, 33});
      header->setSelectedIndex(1);
      header->updateHeaderView(2, 1);
      board->addSubview(header);
      auto text = KWTextView::create({.maxLengthInChars = 200}, 60);
      text->setFrame({10, 50, 355, 60});
      text->setPlaceholderText(platform::ui::AttributedString("Write a comment"));
      board->addSubview(text);
      auto slider = std::make_shared<KWSlider>(KWSliderConfig{
          platform::ui::Color::red(), platform::ui::Color::white(0.6),
          platform::ui::Color::fromRGBHex(0xeb3737), currentAppTheme()->common()->bgColor(), -100, 100});
      slider->setFrame({0, 120, 375, 60});
      // Within the -100 to 100 of the configuration, and off centre, so the picture does not show
      // the slider at zero or at an end.
      slider->setCurrentValue(35);
      board->addSubview(slider);
      auto banners = KWBannerScrollView::create({0, 190, 375, 70});
      // Three banners with default contents, enough to show the scroll view with more than one
      // page.
      banners->setBannerViews({KWBannerView::create({}), KWBannerView::create({}), KWBannerView::create({})});
      board->addSubview(banners);
      write(*board, "segments_text_slider_banners");
    }
    {
      auto placeholder = KWNoNetworkView::create({0, 0, 375, 400});
      // Needs no window or settling either, as it is written straight from the view.
      write(*placeholder, "no_network");
    }
    {
      // Rows coloured by the theme, as the app's pop-up menus colour theirs.
      auto ds = RZElementsDatasource::create([](RZRootElement& root) {
        RZElement::Elements rows;
        for (const char* title : {"All games", "Puzzle", "Cards"}) {
          auto row = RZLabelElement::create(title);
          // Set on each row while the list is built, so the rows match the panel colour passed to
          // the popover below.
          row->setTitleColor(currentAppTheme()->popover()->primaryTextColor());
          rows.push_back(row);
        }
        root.setSections({RZSectionElement::create(rows)});
      });
      // A trigger at 300 in a panel 375 wide puts the 10 pt arrow from x 295 to 305, towards the
      // right edge.
      auto popover =
          KWPopoverController::create(300, {0, 64, 375, 400}, ds, currentAppTheme()->popover()->bgColor());
      present(popover);
      write(*window, "popover");
      // Calls the handler that a tap on the dimmed area would reach, then lets the panel shrink
      // away before the scope ends.
      popover->didTapToDismiss();
      settle();
    }
  }
};

// Runs the same drawing once per theme. It makes no expectations of its own; the pictures are the
// result.
TEST_F(KWPopupGalleryTest, LightAndDark) {
  // Lives to the end of the test, so both passes are drawn with the same font setup.
  testing::GalleryFonts fonts;
  themes().setCurrentThemeType(1);
  drawAll();
  // The names given to write() carry no theme, so the switch has to come before the second pass
  // for its pictures to be told apart from the first.
  themes().setCurrentThemeType(0);
  drawAll();
}

}  // namespace
}  // namespace tolvan
