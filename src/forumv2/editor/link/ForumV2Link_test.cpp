// The editor's link box with the fixed-metric font: its constraints (one
// cut line, 10 inside, the close button on the corner, 20 taller than its
// label) and its look, with gallery pictures.
#include <gtest/gtest.h>

#include "forumv2/editor/link/ForumV2LinkView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class ForumV2LinkTest : public PopupTest {
 protected:
  // The box as the editor sizes it: at `width`, its compressed fitting height.
  std::shared_ptr<ForumV2LinkView> linkBox(const std::string& address, double width) {
    auto box = std::make_shared<ForumV2LinkView>();
    box->lbl()->setText(address);
    const auto fitting = box->systemLayoutSizeFittingSize({width, 0}, 1000);
    box->setFrame({0, 0, width, fitting.height});
    box->layoutIfNeeded();
    return box;
  }
};

TEST_F(ForumV2LinkTest, TheLinkBoxHoldsOneCutLineInsideItsBorderWithTheCloseButtonOnTheCorner) {
  auto box = linkBox("https://forum.tolvan.test/threads/12345/a-very-long-address-that-does-not-fit", 300);
  const double line = box->lbl()->sizeThatFits({1e6, 1e6}).height;
  EXPECT_EQ(box->frame().height(), line + 20);
  EXPECT_EQ(box->lbl()->frame(), (Rect{10, 10, 280, line}));
  EXPECT_EQ(box->lbl()->numberOfLines(), 1u);
  EXPECT_EQ(box->lbl()->lineBreakMode(), platform::ui::LineBreakMode::TruncateTail);
  EXPECT_EQ(box->closeBtn()->frame(), (Rect{280, 0, 20, 20}));
  EXPECT_EQ(box->layer()->borderWidth(), 1);
  EXPECT_EQ(box->layer()->cornerRadius(), 4);
  EXPECT_EQ(box->layer()->borderColor(), currentAppTheme()->assetEdit()->colorSelect());
  // Empty, the box is 20 high and the button fills its height.
  auto empty = linkBox("", 300);
  EXPECT_EQ(empty->frame().height(), 20);
  EXPECT_EQ(empty->closeBtn()->frame().height(), empty->frame().height());
}

TEST_F(ForumV2LinkTest, GalleryPicturesOfTheLinkBox) {
  GalleryFonts fonts;
  for (auto theme : {KWThemeType(1), KWThemeType(0)}) {
    themes().setCurrentThemeType(theme);
    auto board = galleryBoard(70);
    auto box = linkBox("https://forum.tolvan.test/threads/12345/match-day-schedule-and-results", 345);
    box->setFrame({15, 15, 345, box->frame().height()});
    board->addSubview(box);
    writeGalleryPicture(*board, "forumv2_link_view");
  }
}

}  // namespace
}  // namespace tolvan::testing
