// Pictures of the editors' bottom bar, the theme choice pop-up, the underline
// button, the user row, a text field with a picture in its text and the inset
// rich label in light and dark, for eyes (not compared):
// ui_gallery/<name>_<theme>.png, as the other galleries.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWInsetRichLabel.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWRebrandViewController.h"
#include "ui/views/KWTextView.h"
#include "ui/views/KWUnderlineButton.h"
#include "ui/views/KWUserTableViewCell.h"
#include "ui/views/KWViewAttachment.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

// Each block in drawAll builds its own control from scratch and hands it to write; only the theme
// carries over from one call to the next.
class KWSharedControlsGalleryTest : public testing::PopupTest {
 protected:
  void write(platform::ui::View& view, const std::string& name) { testing::writeGalleryPicture(view, name); }
  // Runs once per theme. A failed ASSERT inside it returns from this call only: the pictures after
  // that point are skipped, while the test body carries on with the next theme.
  void drawAll() {
    {
      auto config = std::make_shared<KWContentCreateBottomBarConfig>();
      config->elements = {KWContentCreateBottomBarElementTypePicture,
                          KWContentCreateBottomBarElementTypeVideoLink,
                          KWContentCreateBottomBarElementTypeLink, KWContentCreateBottomBarElementTypeTag};
      auto bar = KWContentCreateBottomBar::create(config, {});
      bar->setFrame({0, 0, 375, 46});
      bar->updateWordCount(42, 1000);
      bar->updateSendEnabled(true);
      write(*bar, "content_create_bottom_bar");
    }
    {
      auto popup = KWRebrandViewController::create([](KWThemeType) {});
      // A presented pop-up is drawn as part of the window, so the whole window is the picture
      // here, not the popup's own view. It is dismissed without animation and settled before the
      // next block starts.
      present(popup);
      write(*window, "rebrand_popup");
      popup->dismissViewController(false);
      settle();
    }
    {
      auto button = std::make_shared<KWUnderlineButton>(Rect{0, 0, 160, 32});
      button->setText("See all");
      write(*button, "underline_button");
    }
    {
      auto cell = RZElementCell::make<KWUserTableViewCell>(platform::ui::TableViewCellStyle::Default, "user");
      cell->setFrame({0, 0, 375, KWUserTableViewCell::requiredHeight()});
      cell->title()->setText("Mira Talven");
      // Long enough to need more than one line in a 375 pt row, so the picture shows how the
      // subtitle wraps.
      cell->subtitle()->setText(
          "Last seen in the clan chat an hour ago, talking about the weekend tournament");
      write(*cell, "user_table_view_cell");
    }
    {
      auto field = KWTextView::create({}, 200);
      field->setFrame({0, 0, 300, 120});
      field->setBackgroundColor(platform::ui::Color::whiteColor());
      // "A picture:" is ten characters long, so {10, 0} is an empty range at the very end of the
      // text.
      field->setAttributedText(platform::ui::AttributedString("A picture:"), {10, 0}, true);
      auto picture = std::make_shared<platform::ui::View>(Rect{0, 0, 80, 50});
      picture->setBackgroundColor(platform::ui::Color::red());
      ASSERT_TRUE(field->insertViewAttachment(std::make_shared<KWViewAttachment>(picture)));
      // Layout goes from the outside in: the field first, then the text view it contains, both
      // before the picture is taken.
      field->layoutIfNeeded();
      field->uiTextView()->layoutIfNeeded();
      write(*field, "text_view_attachment");
    }
    {
      // As wide as its text and its insets.
      KWInsetRichLabel label({0, 0, 120, 24});
      label.setBackgroundColor(platform::ui::Color::whiteColor());
      label.setText("Gift x3 from Mira");
      // A width of 1e6 is as good as unlimited, so the label reports the width of its text on one
      // line. Only that width is used; the height stays 24.
      label.setFrame({0, 0, label.sizeThatFits({1e6, 24}).width, 24});
      write(label, "inset_rich_label");
    }
  }
};

TEST_F(KWSharedControlsGalleryTest, LightAndDark) {
  testing::GalleryFonts fonts;
  // The theme is set before drawAll, so the controls are created under it instead of being
  // switched while alive.
  themes().setCurrentThemeType(KWThemeTypeLight);
  drawAll();
  themes().setCurrentThemeType(KWThemeTypeDark);
  drawAll();
}

}  // namespace
}  // namespace tolvan
