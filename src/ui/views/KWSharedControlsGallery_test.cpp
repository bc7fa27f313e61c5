// Pictures of the editors' bottom bar, the theme choice pop-up, the underline
// button and the user row in light and dark, for eyes (not compared):
// ui_gallery/<name>_<theme>.png, as the other galleries.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWRebrandViewController.h"
#include "ui/views/KWUnderlineButton.h"
#include "ui/views/KWUserTableViewCell.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

class KWSharedControlsGalleryTest : public testing::PopupTest {
 protected:
  void write(platform::ui::View& view, const std::string& name) { testing::writeGalleryPicture(view, name); }
  void drawAll() {
    {
      auto config = std::make_shared<KWContentCreateBottomBarConfig>();
      config->elements = {KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeVideoLink,
                          KWContentCreateBottomBarElementTypeLink, KWContentCreateBottomBarElementTypeTag};
      auto bar = KWContentCreateBottomBar::create(config, {});
      bar->setFrame({0, 0, 375, 46});
      bar->updateWordCount(42, 1000);
      bar->updateSendEnabled(true);
      write(*bar, "content_create_bottom_bar");
    }
    {
      auto popup = KWRebrandViewController::create([](KWThemeType) {});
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
      cell->subtitle()->setText("Last seen in the clan chat an hour ago, talking about the weekend tournament");
      write(*cell, "user_table_view_cell");
    }
  }
};

TEST_F(KWSharedControlsGalleryTest, LightAndDark) {
  themes().setCurrentThemeType(KWThemeTypeLight);
  drawAll();
  themes().setCurrentThemeType(KWThemeTypeDark);
  drawAll();
}

}  // namespace
}  // namespace tolvan
