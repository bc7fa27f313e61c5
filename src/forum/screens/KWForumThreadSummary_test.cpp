// The thread summary row: its height per width (measured once per width,
// longer titles grow it), the follow tap's counts (0, 1, 12), a guest's
// login, a failed follow putting the row back, and a gallery picture.
#include <gtest/gtest.h>

#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumThreadSummaryElement.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {
namespace {

// Counts the follow taps and failures that reach the element's delegate, and ignores the loading
// calls.
class SummaryRowDelegate : public KWForumThreadSummaryElementDelegate {
 public:
  void forumThreadSummaryElementRequireShowLoading(KWForumThreadSummaryElement&) override {}
  void forumThreadSummaryElementRequireHideLoading(KWForumThreadSummaryElement&) override {}
  void forumThreadSummaryDidTapFollow(KWForumThreadSummaryElement&) override { ++taps; }
  void forumThreadSummaryFollowDidFail(KWForumThreadSummaryElement&) override { ++failures; }
  int taps = 0;
  int failures = 0;
};

// Only the follower count, follow state and title vary between tests; the rest is fixed so that
// rows differ in nothing else.
KWForumThread summaryThread(uint64_t followers, bool followed, std::string title = "Patch notes") {
  KWForumThreadBuilder b(KWForumThreadObjectID(12, 5, false));
  b.title = std::move(title);
  b.ownerUserID = 42;
  b.ownerUsername = "Aino";
  b.followerCount = followers;
  b.isFollowed = followed;
  b.createTime = platform::WallTime(std::chrono::seconds(1766800000));
  return KWForumThread(b);
}

class KWForumThreadSummaryTest : public testing::KWForumNavigatedScreenTest {
 protected:
  // The row shown in a table of the window; returns its cell.
  KWForumThreadSummaryElementCell* show(const std::shared_ptr<KWForumThreadSummaryElement>& element) {
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 400},
                                                       platform::ui::TableViewStyle::Plain);
    root_->view()->addSubview(table_);
    source_ = RZElementsDatasource::create(
        table_, [element](RZRootElement& root) { root.setSections({RZSectionElement::create({element})}); });
    // The refresh builds the section, the reload takes it into the table, and the layout pass has
    // to run before the row's cell is asked for. A cell of another type comes back as null, which
    // the callers assert against.
    source_->refresh();
    table_->reloadData();
    window_->layoutIfNeeded();
    return dynamic_cast<KWForumThreadSummaryElementCell*>(
        table_->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
  }
  // Kept as members because show returns a plain pointer to a cell, which must stay alive while
  // the test uses it.
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<RZElementsDatasource> source_;
};

TEST_F(KWForumThreadSummaryTest, HeightPerWidthIsMeasuredOnce) {
  auto delegate = std::make_shared<SummaryRowDelegate>();
  // A row on the stack will do here: measuring needs no shared owner, unlike showing the row in a
  // table.
  KWForumThreadSummaryElement row(summaryThread(0, false), delegate);
  // Zero and negative widths return before the cache is touched.
  EXPECT_EQ(row.requiredHeightForWidth(0), 0);
  EXPECT_EQ(row.requiredHeightForWidth(-5), 0);
  const double h375 = row.requiredHeightForWidth(375);
  const double px = KWTheme::pixel();
  // A one-line title still takes 25 points: everything else is fixed.
  EXPECT_GE(h375, 8 + 25 + 8 + 16 + px + 17 + 36 + 17 + px + 10);
  EXPECT_EQ(row.cachedSize().width, 375);
  EXPECT_EQ(row.requiredHeightForWidth(375), h375);
  // Heights are kept per width only, so a new comment count must leave the cached size in place.
  row.setCommentCount(99);
  EXPECT_EQ(row.cachedSize().width, 375) << "the comment count does not clear the cache";
  KWForumThreadSummaryElement longRow(
      summaryThread(0, false,
                    "A long title about the patch notes and the balance changes of this season's heroes"),
      delegate);
  // The narrower width wraps the title into more lines; the second check sets the long title
  // against the short one at the same width.
  EXPECT_GT(longRow.requiredHeightForWidth(200), longRow.requiredHeightForWidth(375));
  EXPECT_GT(longRow.requiredHeightForWidth(375), h375);
}

TEST_F(KWForumThreadSummaryTest, FollowTapCountsFailureAndGuest) {
  struct Case {
    uint64_t followers;
    bool followed;
    const char* shown;
  };
  // Following from zero shows 1, unfollowing at zero stays at 0 and does not wrap, and unfollowing
  // from 12 shows 11.
  for (const Case& c : {Case{0, false, "1"}, Case{0, true, "0"}, Case{12, true, "11"}}) {
    auto delegate = std::make_shared<SummaryRowDelegate>();
    auto element = std::make_shared<KWForumThreadSummaryElement>(summaryThread(c.followers, c.followed),
                                                                 delegate, navigation_);
    element->setCommentCount(3);
    auto* cell = show(element);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblFollowCount().text(), std::to_string(c.followers));
    EXPECT_EQ(cell->lblCommentCount().text(), "3 comments");
    // Only the length is compared, since the digits depend on the local time zone.
    EXPECT_EQ(cell->lblCreateTime().text().size(), std::string("yyyy-MM-dd HH:mm").size());
    // Called directly, without a gesture. The call passes through the element to the delegate
    // before it returns, so the tap can be counted at once.
    cell->didTapFollow();
    EXPECT_EQ(cell->lblFollowCount().text(), c.shown) << c.followers << c.followed;
    EXPECT_EQ(cell->btnFollow().followed(), !c.followed);
    EXPECT_EQ(delegate->taps, 1);
    // The follow failed: the row shows the thread's state again and the delegate hears of it.
    element->followDidFail();
    // The element's thread was never changed by the tap, so the first count comes back.
    EXPECT_EQ(cell->lblFollowCount().text(), std::to_string(c.followers));
    EXPECT_EQ(cell->btnFollow().followed(), c.followed);
    EXPECT_EQ(delegate->failures, 1);
    // One picture is enough, so only the last case takes it, after the row has been restored.
    if (c.followers == 12) {
      settle();
      pictures("forum_thread_summary");
    }
    // Takes this case's table out of the window before the next call to show adds another.
    table_->removeFromSuperview();
  }

  // From here on the session is a guest's: the tap must open the login once and must not reach the
  // delegate.
  signInAndInstall(0);
  auto delegate = std::make_shared<SummaryRowDelegate>();
  auto element =
      std::make_shared<KWForumThreadSummaryElement>(summaryThread(4, false), delegate, navigation_);
  auto* cell = show(element);
  ASSERT_TRUE(cell);
  cell->didTapFollow();
  EXPECT_EQ(logins_, 1);
  EXPECT_EQ(delegate->taps, 0);
  // An accepted tap would have shown 5.
  EXPECT_EQ(cell->lblFollowCount().text(), "4");
}

}  // namespace
}  // namespace tolvan
