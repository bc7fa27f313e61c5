// The comment row as a list shows it, measured on the fixed-metric font at
// 375 points: folding and read more, the meta line by role, top replies,
// likes for users and guests.
#include <gtest/gtest.h>

#include "comments/KWComment.h"
#include "comments/screens/KWCommentElement.h"
#include "comments/screens/KWCommentLikeButton.h"
#include "comments/screens/KWCommentScreensTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"

namespace tolvan {
namespace {

// Builds comments and replies in memory, wraps them in row elements and checks the cell that
// results. Rows are read in two ways: measured by height alone, with the result read from the one
// sizing cell that all elements share, or shown in a cell taken from the table, which the tap
// tests use. Because the sizing cell holds the last row measured, checks on it must come before
// another row is measured.
class KWCommentRowTest : public testing::KWCommentScreensTest {
 protected:
  // Both times start equal, so a new comment counts as unedited; a test that wants the edit mark
  // moves editedTime forward.
  KWCommentPtr comment(uint64_t id, uint64_t author, std::string text) {
    auto c = std::make_shared<KWComment>();
    c->commentID = id;
    c->userID = author;
    c->userDisplayName = "Aino";
    c->message = std::move(text);
    c->objectID = kObject;
    c->createdTime = platform::clock().now();
    c->editedTime = c->createdTime;
    return c;
  }
  KWCommentReplyPtr reply(uint64_t id, std::string text) {
    auto r = std::make_shared<KWCommentReply>();
    r->commentID = id;
    r->userID = 10002;
    r->userDisplayName = "Chidi";
    r->message = std::move(text);
    return r;
  }
  // The element shares the comment with the test, so later changes to the comment reach the row.
  // The services are left null, so a test that expects a picture or page to open must replace the
  // environment.
  std::shared_ptr<KWCommentElement> row(const KWCommentPtr& c, bool admin = false, bool topReplies = false) {
    auto e = KWCommentElement::create();
    e->commentContent = c;
    e->isAdmin = admin;
    e->showTopComments = topReplies;
    e->environment = KWCommentRowEnvironment{hub_, nullptr};
    return e;
  }
  // The returned reference outlives the element, which is why a temporary row can be passed in,
  // but the next measurement fills the same cell again.
  KWCommentElementCell& measured(KWCommentElement& e) {
    e.requiredHeightForWidth(375);
    return KWCommentElement::sizingCell();
  }
  // A cell as the table hands it out, laid out at the row's height.
  std::shared_ptr<KWCommentElementCell> shown(KWCommentElement& e) {
    const double height = e.requiredHeightForWidth(375);
    auto cell = std::dynamic_pointer_cast<KWCommentElementCell>(e.cellForTableView(*table_));
    // The test does the table's part here: the cell and its content view both get the measured
    // size before the layout by hand.
    cell->setFrame({0, 0, 375, height});
    cell->contentView().setFrame({0, 0, 375, height});
    cell->layoutMyself();
    return cell;
  }
  std::shared_ptr<platform::ui::TableView> table_ = std::make_shared<platform::ui::TableView>(
      platform::ui::Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
};

struct RecordingRowDelegate : KWCommentElementDelegate {
  int likes = 0;
  void commentElementDidTapLike(KWCommentElement&) override { ++likes; }
};

TEST_F(KWCommentRowTest, LongTextFoldsToTwoLinesWithReadMoreUntilExpanded) {
  auto e = row(comment(1, 10002, std::string(400, 'w') + " end"));
  const double folded = e->requiredHeightForWidth(375);
  auto& cell = KWCommentElement::sizingCell();
  EXPECT_TRUE(e->sizingParams().needsReadMore());
  EXPECT_FALSE(cell.readMoreLabel().isHidden());
  // The height limit of 1e6 leaves the two-line cap as the only thing that can cut the text, so
  // this is the height of exactly two lines.
  const double twoLines =
      cell.messageLabel().textRectForBounds({0, 0, cell.messageLabel().frame().width(), 1e6}, 2).height();
  EXPECT_DOUBLE_EQ(cell.messageLabel().frame().height(), twoLines);
  // The same width and text keep the stored height.
  EXPECT_DOUBLE_EQ(e->requiredHeightForWidth(375), folded);

  // The width and text stay the same, so the larger height below shows that the expanded flag is
  // taken into account and the stored folded height is not returned.
  e->needsExpanded = true;
  const double whole = e->requiredHeightForWidth(375);
  EXPECT_GT(whole, folded);
  EXPECT_FALSE(e->sizingParams().needsReadMore());
  EXPECT_TRUE(cell.readMoreLabel().isHidden());

  auto shortRow = row(comment(2, 10002, "Short"));
  shortRow->requiredHeightForWidth(375);
  EXPECT_FALSE(shortRow->sizingParams().needsReadMore());
}

TEST_F(KWCommentRowTest, MetaLineShowsEditMarkReplyCountAndActionsByRole) {
  struct Case {
    uint64_t author;
    bool admin;
    bool deleteShown, banShown, dotShown;
  } cases[] = {
      {kUser, false, true, false, false},   // own row
      {10002, false, false, false, false},  // someone else's
      {10002, true, true, true, true},      // an administrator's view
      {kUser, true, true, false, false},    // an administrator's own row: never a ban of oneself
  };
  // The cases run through the same sizing cell, so they also check that controls are hidden again:
  // the first shows Delete and the second must take it away.
  for (const auto& c : cases) {
    auto e = row(comment(3, c.author, "Hello"), c.admin);
    auto& cell = measured(*e);
    EXPECT_EQ(!cell.btnDelete().isHidden(), c.deleteShown) << c.author << c.admin;
    EXPECT_EQ(!cell.btnBan().isHidden(), c.banShown) << c.author << c.admin;
    EXPECT_EQ(!cell.deleteBanDot().isHidden(), c.dotShown) << c.author << c.admin;
    // Delete keeps its right edge at 375 - 12 = 363, with or without Ban beside it.
    if (c.deleteShown) EXPECT_DOUBLE_EQ(cell.btnDelete().frame().maxX(), 375 - 12);
  }

  auto plain = comment(4, 10002, "Hi");
  auto& cell = measured(*row(plain));
  EXPECT_EQ(cell.timeLabel().text().find(localizedPhraseForKey("ky_label_edited")), std::string::npos);
  EXPECT_TRUE(cell.replyLabelContainer().isHidden());

  auto edited = comment(5, 10002, "Hi");
  edited->editedTime = edited->createdTime + std::chrono::seconds(30);
  edited->totalCommentReplyCount = 12;
  // This is the same cell object as above, now filled with the edited comment, so the checks on
  // the plain one had to come first.
  auto& again = measured(*row(edited));
  EXPECT_NE(again.timeLabel().text().find(" - " + localizedPhraseForKey("ky_label_edited")),
            std::string::npos);
  EXPECT_FALSE(again.replyLabelContainer().isHidden());
  EXPECT_EQ(again.replyLabel().text(), "12 replies");
  // One reply is one, not "1 Replies".
  auto single = comment(6, 10002, "Hi");
  single->totalCommentReplyCount = 1;
  EXPECT_EQ(measured(*row(single)).replyLabel().text(), "1 reply");
}

TEST_F(KWCommentRowTest, TopRepliesBoxOffersReadAllOnlyWhenThereIsMoreToRead) {
  // Here total is the parent's reply count, while two replies are always attached. Each case after
  // the first changes one thing only: a total of 3 against 2 attached, a picture, or a text of 300
  // letters, so each is shown to be enough by itself.
  struct Case {
    const char* name;
    uint64_t total;
    bool picture;
    std::string text;
    bool readAll;
  } cases[] = {
      {"all shown", 2, false, "short", false},
      {"more on the server", 3, false, "short", true},
      {"a picture", 2, true, "short", true},
      {"cut text", 2, false, std::string(300, 'w'), true},
  };
  for (const auto& c : cases) {
    auto parent = comment(6, 10002, "Parent");
    parent->totalCommentReplyCount = c.total;
    parent->topReplyComments = {reply(61, "short"), reply(62, c.text)};
    if (c.picture) parent->topReplyComments[1]->attachments = {{"image", "https://p.tolvan.test/1.png"}};
    auto e = row(parent, false, true);
    const double height = e->requiredHeightForWidth(375);
    auto& cell = KWCommentElement::sizingCell();
    EXPECT_EQ(cell.topReplyArr().size(), 2u) << c.name;
    EXPECT_EQ(!cell.lblReadReply().isHidden(), c.readAll) << c.name;
    // The box of replies ends the row with 16 points below it and starts 14 points under the time
    // label.
    EXPECT_DOUBLE_EQ(height, cell.topReplyContainer().frame().maxY() + 16) << c.name;
    EXPECT_DOUBLE_EQ(cell.topReplyContainer().frame().minY(), cell.timeLabel().frame().maxY() + 14) << c.name;
  }
}

TEST_F(KWCommentRowTest, LikeFlipsTheRowForAUserAndOnlyAnimatesForAGuest) {
  auto delegate = std::make_shared<RecordingRowDelegate>();
  auto liked = comment(7, 10002, "Like me");
  liked->likeCount = 1999;
  auto e = row(liked);
  e->delegate = delegate;
  auto cell = shown(*e);
  // Thousands are cut, not rounded: 1999 gives 1.9k, where rounding would give 2.0k.
  EXPECT_EQ(cell->likeButton().likeLabel().text(), "1.9k");
  cell->tappedLike();
  // The delegate may hear of the tap only later, so the test waits for it before reading the
  // comment.
  ASSERT_TRUE(settleUntil([&] { return delegate->likes == 1; }));
  EXPECT_TRUE(liked->didSelfLike);
  EXPECT_EQ(liked->likeCount, 2000u);

  signInAs(0);
  auto guestRow = comment(8, 10002, "Guest");
  auto g = row(guestRow);
  g->delegate = delegate;
  auto guestCell = shown(*g);
  EXPECT_EQ(guestCell->likeButton().likeLabel().text(), "0");
  guestCell->tappedLike();
  // The delegate is shared with the first row, so 2 means one call from each. A guest's tap is
  // still reported, but the comment's flag and count stay as they were.
  ASSERT_TRUE(settleUntil([&] { return delegate->likes == 2; }));
  EXPECT_FALSE(guestRow->didSelfLike);
  EXPECT_EQ(guestRow->likeCount, 0u);
}

TEST_F(KWCommentRowTest, PicturesAndOriginalLinksOpenOnlyAsWebAddresses) {
  auto c = comment(9, 10002, "Look");
  c->attachments = {{"file", "https://p.tolvan.test/a.pdf"}, {"image", "javascript:alert(1)"}};
  auto e = row(c);
  // Services are needed for this row; with none, the empty lists below would prove nothing.
  e->environment = KWCommentRowEnvironment{hub_, context().port<KWCommentScreenServices>()};
  e->originalURL = "file:///etc/passwd";
  auto cell = shown(*e);
  // The button shows although neither attachment is an image with a web address; the address
  // matters only when it is tapped.
  EXPECT_FALSE(cell->btnImageAttachment().isHidden());
  cell->tappedImageAttachment();
  cell->tappedOriginalURL();
  EXPECT_TRUE(pictures_.empty());
  EXPECT_TRUE(pages_.empty());

  c->attachments = {{"image", "https://p.tolvan.test/b.png"}};
  e->originalURL = "https://forum-web.tolvan.test/thread/1";
  auto again = shown(*e);
  again->tappedImageAttachment();
  again->tappedOriginalURL();
  // Exact equality also shows that the earlier taps added nothing late.
  EXPECT_EQ(pictures_, std::vector<std::string>{"https://p.tolvan.test/b.png"});
  EXPECT_EQ(pages_, std::vector<std::string>{"https://forum-web.tolvan.test/thread/1"});
  // The see-original row ends the height.
  EXPECT_DOUBLE_EQ(e->requiredHeightForWidth(376),
                   KWCommentElement::sizingCell().btnSeeOriginal().frame().maxY());
}

}  // namespace
}  // namespace tolvan
