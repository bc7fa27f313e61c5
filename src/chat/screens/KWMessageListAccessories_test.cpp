// The day header across midnight and time zones, the notice row's sizes,
// and the topmost section header fading out while the list rests.
#include <gtest/gtest.h>

#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageDayHeaderView.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/elements/RZRootElement.h"
#include "ui/theme/KWTheme.h"
#include "util/DateFormatting.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;

class KWMessageListAccessoriesTest : public KWMessageListTest {
 protected:
  void TearDown() override {
    setFormattingTimeZone(std::nullopt);
    setFormattingLocale(std::nullopt);
    KWMessageListTest::TearDown();
  }
  std::string header(platform::WallTime t) {
    auto view = KWMessageDayHeaderView::create();
    view->setDate(t);
    return view->lblDay().text();
  }
};

TEST_F(KWMessageListAccessoriesTest, DayHeaderTextsByDayInTheDevicesZone) {
  setFormattingLocale("en_US");
  setFormattingTimeZone("UTC");
  clock().setWallTime(at(12, 0, 0));
  const std::string sp = "\u202f";  // ICU's narrow no-break space before the day period
  EXPECT_EQ(header(at(10, 5, 0)), "10:05" + sp + "AM");
  EXPECT_EQ(header(at(23, 59, 0, 17)), "Yesterday 11:59" + sp + "PM");
  const auto older = header(at(10, 5, 0, 16));
  EXPECT_NE(older.find("Dec"), std::string::npos) << older;
  EXPECT_NE(older.find(", 10:05" + sp + "AM"), std::string::npos) << older;

  // 20:00 UTC on the 18th is 04:00 on the 19th in Singapore: "today" there
  // at 09:00 local, "yesterday" in UTC.
  clock().setWallTime(at(1, 0, 0, 19));
  EXPECT_EQ(header(at(20, 0, 0)), "Yesterday 08:00" + sp + "PM");
  setFormattingTimeZone("Asia/Singapore");
  EXPECT_EQ(header(at(20, 0, 0)), "04:00" + sp + "AM");
}

TEST_F(KWMessageListAccessoriesTest, HeaderAndNoticeHeights) {
  setFormattingTimeZone("UTC");
  clock().setWallTime(at(12, 0, 0));
  auto view = KWMessageDayHeaderView::create({0, 0, 375, 60});
  view->setDate(at(10, 5, 0));
  view->layoutIfNeeded();
  const double pill = view->roundContainer().frame().height();
  EXPECT_EQ(pill, view->lblDay().frame().height() + 6);
  EXPECT_EQ(view->requiredHeightForWidth(375), pill + 36);
  EXPECT_EQ(view->requiredHeightForWidth(200), pill + 36);
  EXPECT_EQ(view->roundContainer().layer()->cornerRadius(), pill / 2);

  KWMessageAccessoryBuddyStatus notice;
  notice.setText("Blocked");
  platform::ui::Label line;
  line.setFont(KWTheme::fontOfSize(12));
  line.setText("Blocked");
  const double one = line.sizeThatFits({250, 0}).height;
  EXPECT_EQ(notice.requiredHeightForWidth(375), one + 20);
  notice.setText(std::string(80, 'x'));
  EXPECT_GT(notice.requiredHeightForWidth(375), one + 20);  // wraps at 250
  EXPECT_GT(notice.requiredHeightForWidth(120),
            notice.requiredHeightForWidth(375));  // and at the table's width
  EXPECT_EQ(notice.requiredHeightForWidth(0), 0);
  EXPECT_EQ(KWMessageAccessoryLoading().requiredHeightForWidth(375), 40);
}

TEST_F(KWMessageListAccessoriesTest, TheTopSectionsHeaderFadesAtRestAndReturnsOnDrag) {
  for (int i = 0; i < 12; ++i)
    source_->stored.push_back(msg({.serverID = uint64_t(i + 1), .time = at(9, 5 * i, 0)}));
  auto ds = KWNonSystemMessageDatasource::create(buddyChat(), table_, std::weak_ptr<KWMessageProtocol>(),
                                                 std::weak_ptr<KWMessageBaseDatasourceDelegate>(), source_,
                                                 listContext_);
  layOut();
  ds->scrollViewWillBeginDragging(*table_);
  table_->setContentOffset({0, 300});
  layOut();
  ds->scrollViewDidEndDragging(*table_, false);
  auto hidden = ds->hiddenHeaderSection();
  ASSERT_TRUE(hidden);
  EXPECT_NE(hidden, ds->sectionList().front());
  EXPECT_EQ(hidden->dayHeaderView()->alpha(), 1);
  clock().advance(std::chrono::milliseconds(500));
  runUntilIdle();
  clock().advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(hidden->dayHeaderView()->alpha(), 0);

  ds->scrollViewWillBeginDragging(*table_);
  EXPECT_FALSE(ds->hiddenHeaderSection());
  clock().advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(hidden->dayHeaderView()->alpha(), 1);

  // At the top the first section keeps its header.
  table_->setContentOffset({0, 0});
  layOut();
  ds->scrollViewDidEndDragging(*table_, false);
  EXPECT_FALSE(ds->hiddenHeaderSection());
}

TEST_F(KWMessageListAccessoriesTest, ALongFirstSectionsHeaderGoesAtRestOnceItFloatsOverTheRows) {
  // One minute of many messages: one section, taller than the list.
  for (int i = 0; i < 20; ++i)
    source_->stored.push_back(msg({.serverID = uint64_t(i + 1), .time = at(9, 0, i)}));
  auto ds = KWNonSystemMessageDatasource::create(buddyChat(), table_, std::weak_ptr<KWMessageProtocol>(),
                                                 std::weak_ptr<KWMessageBaseDatasourceDelegate>(), source_,
                                                 listContext_);
  layOut();
  ASSERT_EQ(ds->sectionList().size(), 1u);
  ASSERT_GT(table_->contentSize().height, table_->bounds().height() + 100);
  // At the top its header stands in its own place above the first message.
  table_->setContentOffset({0, 0});
  layOut();
  ds->scrollViewDidEndDragging(*table_, false);
  EXPECT_FALSE(ds->hiddenHeaderSection());
  // Resting further down, the header would cover the top rows: it goes.
  ds->scrollToBottom(false);
  layOut();
  ds->scrollViewDidEndDragging(*table_, false);
  ASSERT_EQ(ds->hiddenHeaderSection(), ds->sectionList().front());
  clock().advance(std::chrono::seconds(2));
  runUntilIdle();
  EXPECT_EQ(ds->sectionList().front()->dayHeaderView()->alpha(), 0);
}

}  // namespace
}  // namespace tolvan
