// The picker's tick rows and its strip of chosen avatars: the tick mark's
// three states on reused cells, and the strip's content width, placeholder
// and scroll position for a limit.
#include <gtest/gtest.h>

#include <memory>

#include "contacts/screens/KWContactSelectAvatarView.h"
#include "contacts/screens/KWContactSelectElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "store/KWUserVM.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;

// Gives each user a nickname made from its ID, so the rows have a name to lay out.
std::shared_ptr<KWUserVM> pickerUser(uint64_t id) {
  auto u = std::make_shared<KWUserVM>();
  u->userId = id;
  u->nickname = "User " + std::to_string(id);
  return u;
}

class KWContactPickerViewsTest : public testing::UITest {};

TEST_F(KWContactPickerViewsTest, TickMarksShowTheRowsStateOnAReusedCell) {
  auto table =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
  std::shared_ptr<KWContactSelectElement> row;
  // The row is captured by reference, so a refresh after assigning a new element shows that
  // element in the one-row table.
  auto datasource = RZElementsDatasource::create(
      table, [&](RZRootElement& root) { root.setSections({RZSectionElement::create({row})}); });
  // Replaces the row, refreshes and lays out the table before looking up the cell, since the
  // lookup needs the row to be on screen. The cell's own layout comes last so that its frames can
  // be measured.
  auto show = [&](bool always, bool checked) -> KWContactSelectElementCell& {
    row = KWContactSelectElement::create(pickerUser(1));
    row->setAlwaysChecked(always);
    row->setChecked(checked);
    datasource->refresh();
    table->layoutIfNeeded();
    auto* cell = dynamic_cast<KWContactSelectElementCell*>(table->cellForRow(IndexPath::forRow(0, 0)));
    EXPECT_NE(cell, nullptr);
    cell->layoutIfNeeded();
    return *cell;
  };
  auto& assets = platform::ui::ImageAssets::shared();
  auto& ticked = show(false, true);
  EXPECT_EQ(ticked.selectionRadio().image(), assets.named("chat_nav_checkbox_p"));
  // The same cell for a fixed user: the always-selected image, ticked or not.
  auto& fixed = show(true, false);
  // Comparing addresses proves that the cell was reused, which gives the image checks their
  // meaning: each state has to overwrite the one left by the row before.
  EXPECT_EQ(&fixed, &ticked);
  EXPECT_EQ(fixed.selectionRadio().image(), currentAppTheme()->contact()->imgAlwaysSelected());
  auto& plain = show(false, false);
  EXPECT_TRUE(plain.selectionRadio().image()->isTemplate());
  // The mark sits 10 from the right edge; the name stops at it.
  const Rect mark = plain.selectionRadio().frame();
  EXPECT_DOUBLE_EQ(mark.x() + mark.width(), 375 - 10);
  EXPECT_LE(plain.nameLabel().frame().x() + plain.nameLabel().frame().width(), mark.x());
  EXPECT_EQ(plain.frame().height(), 54);
}

TEST_F(KWContactPickerViewsTest, TheStripGrowsWithTheChoiceUpToTheLimit) {
  auto strip = KWContactSelectAvatarView::create({0, 0, 375, 44}, KWScreenContext());
  // Builds users with IDs from 1 to n, so a shorter choice is always the beginning of a longer
  // one.
  auto users = [](size_t n) {
    std::vector<std::shared_ptr<KWUserVM>> out;
    for (size_t i = 1; i <= n; ++i) out.push_back(pickerUser(i));
    return out;
  };
  struct Case {
    int64_t limit;
    size_t chosen;
    double width;
    bool placeholder;
  };
  // Avatars stand 45 apart and the last item takes 36. One of three chosen gives 45 + 36 = 81,
  // with the placeholder at x 45. Three of three gives 2 * 45 + 36 = 126 and no placeholder. Limit
  // 0 still offers the placeholder after ten, at 10 * 45 + 36 = 486, so it acts as no limit.
  for (const auto& c : {Case{3, 1, 81, true}, Case{3, 3, 126, false}, Case{0, 10, 486, true}}) {
    SCOPED_TRACE(c.chosen);
    // The same strip serves all the cases, so the limit is set before the choice that is measured
    // against it.
    strip->setLimit(c.limit);
    strip->setSelectedUsers(users(c.chosen));
    EXPECT_EQ(strip->avatarView().contentSize().width, c.width);
    EXPECT_EQ(strip->canAddMoreImageView().isHidden(), !c.placeholder);
    if (c.placeholder) EXPECT_EQ(strip->canAddMoreImageView().frame().x(), c.width - 36);
    EXPECT_EQ(strip->avatarArrays()[c.chosen - 1]->frame().x(), (c.chosen - 1) * 45.0);
  }
  // Scrolled to its end, then down to two: the views stay, three hidden.
  EXPECT_EQ(strip->avatarView().contentOffset().x, 486 - 375 + 7);
  // The ten views made for the last case are kept and the surplus is hidden. Two avatars and the
  // placeholder need only 2 * 45 + 36 = 126 of the 375 points, so the strip returns to its start,
  // at offset -7; the full strip had rested 7 points past its end, at 118.
  strip->setSelectedUsers(users(2));
  // Asserted rather than expected, because the next checks index into the array.
  ASSERT_EQ(strip->avatarArrays().size(), 10u);
  EXPECT_FALSE(strip->avatarArrays()[1]->isHidden());
  EXPECT_TRUE(strip->avatarArrays()[2]->isHidden());
  EXPECT_EQ(strip->avatarView().contentOffset().x, -7);
}

}  // namespace
}  // namespace tolvan
