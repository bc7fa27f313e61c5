// The thread view and the rows of the thread lists at fixed widths: the
// content line's runs and markers, the badges and the administrator mark,
// the counts and their place, the author part switched off; row heights per
// width (measured once per width), the separators of middle and last rows,
// the checkbox row, the loading and empty rows, the sticky row, and the
// topic card's comment roll on the manual clock.
#include <gtest/gtest.h>

#include "forum/KWForumThreadAttachment.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumEmptyView.h"
#include "forum/screens/KWForumScreensTestFixture.h"
#include "forum/screens/KWForumStickyElement.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "forum/screens/KWForumThreadView.h"
#include "forum/screens/KWForumTopicElement.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/views/KWLoadingHUDView.h"
#include "ui/views/KWPaddingLabel.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using testing::makeThread;

// Builds thread 55 of forum 12 either way: the 0 passed at first for a draft is replaced on the
// next line, so draft changes only the flag in the ID. The counts are 0 and a seven-digit number,
// to try both a bare zero and a long text.
KWForumThread richThread(bool draft, std::vector<std::string> attachmentTypes, bool recommended = true) {
  KWForumThreadBuilder b(KWForumThreadObjectID(12, draft ? 0 : 55, draft));
  if (draft) b.threadObjID = KWForumThreadObjectID(12, 55, true);
  b.title = "Patch notes";
  b.isRecommended = recommended;
  b.ownerUsername = "Aino";
  b.ownerAvatar = "https://avatar.tolvan.test/1.png";
  b.viewCount = 0;
  b.commentCount = 1234567;
  std::vector<KWForumThreadAttachment> attachments;
  for (const auto& type : attachmentTypes) {
    KWForumThreadAttachment a;
    a.type = type;
    attachments.push_back(a);
  }
  b.attachments = attachments;
  return KWForumThread(b);
}

// The runs of the content line as text: "[img]" for a picture.
std::string runsText(const KWForumThreadView& view) {
  std::string out;
  for (const auto& run : view.threadContentElemArr()) {
    // Whatever isn't text becomes "[img]", so the recommended label and the attachment markers
    // look alike here and are told apart by their place in the line.
    if (auto* text = dynamic_cast<const KWRichTextElementText*>(run.get()))
      out += text->text;
    else
      out += "[img]";
  }
  return out;
}

class KWForumThreadRowsTest : public testing::KWForumScreensTest {
 protected:
  // Each call gives a fresh view, so nothing from an earlier fill is left in it. Tests that read
  // frames call layoutMyself after the fill.
  std::shared_ptr<KWForumThreadView> view(double width = 375) {
    auto v = KWForumThreadView::create(KWScreenContext::of(hub_));
    v->setFrame(Rect{0, 0, width, 200});
    return v;
  }
};

// One view is filled three times, so runs left over from an earlier fill would show up in the next
// comparison.
TEST_F(KWForumThreadRowsTest, TheContentLineCarriesTheLabelTitleAndMarkers) {
  auto v = view();
  v->updateThreadContent(richThread(false, {"image", "image", "video"}), "Patch notes", false, 0, true, true);
  // The first picture is the recommended label. Three attachments then give two markers, as the
  // two images share one and the video has its own.
  EXPECT_EQ(runsText(*v), "[img] Patch notes  [img]  [img]");
  // A draft has no recommended label and loads no avatar.
  v->updateThreadContent(richThread(true, {"local_image"}), "Patch notes", false, 0, true, true);
  EXPECT_EQ(runsText(*v), "Patch notes  [img]");
  EXPECT_FALSE(v->downloadedAvatar());
  // Links never give the picture marker; an empty title reads "Untitled".
  v->updateThreadContent(richThread(false, {"link"}, false), "", false, 0, true, true);
  EXPECT_EQ(runsText(*v), "Untitled");
}

TEST_F(KWForumThreadRowsTest, BadgesFollowTheRankAndTheAdminMarkSitsAfterThem) {
  struct Case {
    int64_t rank;
    bool badge;
  };
  // The badge shows for ranks 1 and 4 but not for their outer neighbours 0 and 5 or for a negative
  // rank, which covers both edges of the range; 2 and 3 aren't tried. Each case gets a new view,
  // so that no badge carries over.
  for (const Case& c : {Case{0, false}, Case{-1, false}, Case{5, false}, Case{1, true}, Case{4, true}}) {
    auto v = view();
    v->updateThreadContent(makeThread(1), "Title", true, c.rank, true, true);
    v->layoutMyself();
    EXPECT_EQ(!v->forumBadge().isHidden(), c.badge) << c.rank;
    const auto& name = v->lblUsername().frame();
    const auto& badge = v->forumBadge().frame();
    const auto& admin = v->iconSpecialUser().frame();
    if (c.badge) {
      EXPECT_DOUBLE_EQ(badge.x(), name.maxX() + 3) << c.rank;
      EXPECT_DOUBLE_EQ(admin.x(), badge.maxX() + 5) << c.rank;
    } else {
      // Without a badge the mark stands 2 points after the name. With one, the gaps are 3 before
      // it and 5 after, so a badge 16 wide would put the mark 24 points after the name.
      EXPECT_DOUBLE_EQ(badge.width(), 0) << c.rank;
      EXPECT_DOUBLE_EQ(admin.x(), name.maxX() + 2) << c.rank;
    }
  }
}

TEST_F(KWForumThreadRowsTest, CountsStandRightAndTheAuthorPartCanBeOff) {
  auto v = view();
  v->updateThreadContent(richThread(false, {}), "Patch notes", false, 0, true, true);
  v->layoutMyself();
  EXPECT_EQ(v->lblView().text(), "0");
  EXPECT_EQ(v->lblComment().text(), "1234567");
  const auto& counts = v->viewCommentContainer().frame();
  // The counts end at 363, 12 points in from the right edge. Within them come the view count, the
  // icon 5 points on, and the comment count 15 points after that.
  EXPECT_DOUBLE_EQ(counts.maxX(), 375 - 12);
  EXPECT_DOUBLE_EQ(v->iconView().frame().x(), v->lblView().frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(v->lblComment().frame().x(), v->iconView().frame().maxX() + 15);
  // The time's bottom edge follows the content's height: 15 above the content, 10 below it, then a
  // line of 16. Content 40 high would give 15 + 40 + 10 + 16 = 81.
  const double H = v->threadContentView().frame().height();
  EXPECT_DOUBLE_EQ(v->lblTime().frame().maxY(), 15 + H + 10 + 16);
  // The divider sits 5 after the author part, the time 5 after the divider.
  EXPECT_DOUBLE_EQ(v->usernameDivider().frame().x(), v->userContainer().frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(v->lblTime().frame().x(), v->usernameDivider().frame().maxX() + 5);
  // At least 36 points between the time and the counts.
  EXPECT_LE(v->lblTime().frame().maxX() + 36, counts.x() + 1e-9);

  // The last two flags turn off the author part and the counts. The same view is refilled, so both
  // must go from shown to hidden, and the time moves left to the 12-point margin.
  v->updateThreadContent(richThread(false, {}), "Patch notes", false, 0, false, false);
  v->layoutMyself();
  EXPECT_TRUE(v->userContainer().isHidden());
  EXPECT_TRUE(v->viewCommentContainer().isHidden());
  EXPECT_DOUBLE_EQ(v->lblTime().frame().x(), 12);
}

TEST_F(KWForumThreadRowsTest, ALongNameIsCutAndTheTimeNeverIs) {
  KWForumThreadBuilder b(KWForumThreadObjectID(12, 9, false));
  b.title = "t";
  // 200 wide letters can't fit in 320 points, so the name has to give way.
  b.ownerUsername = std::string(200, 'W');
  auto v = view(320);
  v->updateThreadContent(KWForumThread(b), "t", false, 0, true, true);
  v->layoutMyself();
  // A width of 1e6 leaves the label ample room, so this is the full width of its text. The time
  // must get all of it, while the name's frame must be narrower than its own full width.
  const double timeW = v->lblTime().sizeThatFits({1e6, 16}).width;
  EXPECT_DOUBLE_EQ(v->lblTime().frame().width(), timeW);
  EXPECT_LT(v->lblUsername().frame().width(), v->lblUsername().sizeThatFits({1e6, 16}).width);
  EXPECT_LE(v->lblTime().frame().maxX() + 36, v->viewCommentContainer().frame().x() + 1e-9);
}

TEST_F(KWForumThreadRowsTest, RowHeightsAreMeasuredOncePerWidth) {
  KWForumThreadBuilder b(KWForumThreadObjectID(12, 3, false));
  b.title = "Two lines\nrun together\n\n";
  KWForumThreadElement row(KWForumThread(b), KWScreenContext::of(hub_));
  // Line breaks are dropped and no space takes their place, hence "linesrun".
  EXPECT_EQ(row.title(), "Two linesrun together");
  const double at375 = row.requiredHeightForWidth(375);
  // 15, 10, 16 and 18 are the fixed parts of the height, 59 in all; the title must add to them.
  EXPECT_GT(at375, 15 + 10 + 16 + 18);
  EXPECT_EQ(row.cachedSize().width, 375);
  // The cache holds one width at a time. Asking for 120 replaces the entry for 375, so the last
  // call for 375 measures again and must come to the same height.
  const double narrow = row.requiredHeightForWidth(120);
  EXPECT_GT(narrow, at375) << "the title wraps at a narrow width";
  EXPECT_EQ(row.cachedSize().width, 120);
  EXPECT_DOUBLE_EQ(row.requiredHeightForWidth(375), at375);

  KWForumThreadSelectElement select(KWForumThread(b), KWScreenContext::of(hub_));
  EXPECT_GT(select.requiredHeightForWidth(375), 0);
  EXPECT_EQ(select.cachedSize().width, 375);

  EXPECT_EQ(KWForumThreadLoadingElement().requiredHeightForWidth(1), 44);
  EXPECT_EQ(KWForumThreadLoadingElement().requiredHeightForWidth(999), 44);
  KWForumEmptyElement empty(0, KWForumEmptyViewTypeFavorites);
  // The empty row is as high as it is wide, and falls back to 320 when the width is 0.
  EXPECT_EQ(empty.requiredHeightForWidth(375), 375);
  EXPECT_EQ(empty.requiredHeightForWidth(0), 320);
  EXPECT_EQ(empty.borderStyle(), RZElementBorderStyleNone);
  EXPECT_EQ(KWForumStickyElement(KWForumSticky{}).requiredHeightForWidth(10), 48);
  EXPECT_EQ(KWForumStickyElement(KWForumSticky{}).requiredHeightForWidth(900), 48);
}

// A row's cell, and the off-screen cell it is measured on, draw with the
// context of the row's screen: another hub's rows are worded in its language.
TEST_F(KWForumThreadRowsTest, ARowIsWordedInTheLanguageOfItsOwnHub) {
  KWClientStream::Options options;
  options.language = KWLanguage::create([] { return std::string("ru-RU"); });
  auto russian = KWTestHub::create(std::move(options));
  runUntilIdle();
  // With no title set, the cell's text is the placeholder for untitled threads, which shows the
  // language in use.
  const KWForumThread untitled{KWForumThreadBuilder(KWForumThreadObjectID(12, 7, false))};
  struct Case {
    const char* name;
    std::shared_ptr<KWClientStream> hub;
    const char* title;
  };
  const Case cases[] = {{"the other hub", russian, "Без названия"}, {"the app's hub", hub_, "Untitled"}};
  for (const auto& c : cases) {
    // A table for each case keeps a cell made for one hub from being reused for the other.
    auto table =
        std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
    auto row = std::make_shared<KWForumThreadElement>(untitled, KWScreenContext::of(c.hub));
    EXPECT_GT(row->requiredHeightForWidth(375), 0) << c.name;
    auto cell = std::dynamic_pointer_cast<KWForumThreadElementCell>(row->cellForTableView(*table));
    ASSERT_TRUE(cell) << c.name;
    EXPECT_EQ(runsText(cell->threadView()), c.title) << c.name;
    auto select = std::make_shared<KWForumThreadSelectElement>(untitled, KWScreenContext::of(c.hub));
    auto selectCell =
        std::dynamic_pointer_cast<KWForumThreadSelectElementCell>(select->cellForTableView(*table));
    ASSERT_TRUE(selectCell) << c.name;
    EXPECT_EQ(runsText(selectCell->threadView()), c.title) << c.name;
  }
}

TEST_F(KWForumThreadRowsTest, CellsPlaceSeparatorsSpinnerCheckboxAndEmptyState) {
  auto table =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  auto middle = std::make_shared<KWForumThreadElement>(makeThread(1), KWScreenContext::of(hub_));
  auto cell = std::dynamic_pointer_cast<KWForumThreadElementCell>(middle->cellForTableView(*table));
  // An ASSERT, as the cell is dereferenced next and dynamic_pointer_cast gives null for a cell of
  // another class.
  ASSERT_TRUE(cell);
  // No window lays these cells out, so each gets its frame and a layoutIfNeeded call before its
  // positions are read.
  cell->setFrame(Rect{0, 0, 375, middle->requiredHeightForWidth(375)});
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->bottomSeperator().frame().x(), 12);
  EXPECT_DOUBLE_EQ(cell->bottomSeperator().frame().y(), cell->threadView().lblTime().frame().maxY() + 18);
  auto last = std::make_shared<KWForumThreadElement>(makeThread(2), KWScreenContext::of(hub_));
  // Set before the cell is asked for, so that the cell's separator runs the full width instead of
  // being inset by 12.
  last->flushBottomSeperator();
  auto lastCell = std::dynamic_pointer_cast<KWForumThreadElementCell>(last->cellForTableView(*table));
  lastCell->setFrame(Rect{0, 0, 375, 120});
  lastCell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(lastCell->bottomSeperator().frame().x(), 0);
  EXPECT_DOUBLE_EQ(lastCell->bottomSeperator().frame().width(), 375);

  auto select = std::make_shared<KWForumThreadSelectElement>(makeThread(3), KWScreenContext::of(hub_));
  select->setChecked(true);
  auto selectCell =
      std::dynamic_pointer_cast<KWForumThreadSelectElementCell>(select->cellForTableView(*table));
  ASSERT_TRUE(selectCell);
  EXPECT_TRUE(selectCell->checked());
  ASSERT_TRUE(selectCell->selectionRadio().image());
  EXPECT_FALSE(selectCell->selectionRadio().image()->isTemplate()) << "the ticked box keeps its colours";
  // Unticking swaps in a template image, which takes its colour from the tint.
  selectCell->setChecked(false);
  EXPECT_TRUE(selectCell->selectionRadio().image()->isTemplate());
  selectCell->setFrame(Rect{0, 0, 375, 120});
  selectCell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(selectCell->selectionRadio().frame().x(), 12);
  EXPECT_DOUBLE_EQ(selectCell->threadView().frame().x(), selectCell->selectionRadio().frame().maxX());

  auto loading = std::make_shared<KWForumThreadLoadingElement>();
  auto loadingCell =
      std::dynamic_pointer_cast<KWForumThreadLoadingElementCell>(loading->cellForTableView(*table));
  loadingCell->setFrame(Rect{0, 0, 375, 44});
  loadingCell->layoutIfNeeded();
  EXPECT_EQ(loadingCell->loadingHUD().frame(), (Rect{(375 - 24) / 2.0, 10, 24, 24}));

  auto empty = std::make_shared<KWForumEmptyElement>(7, KWForumEmptyViewTypeFavorites);
  auto emptyCell = std::dynamic_pointer_cast<KWForumEmptyElementCell>(empty->cellForTableView(*table));
  EXPECT_EQ(emptyCell->emptyView().textLbl().text(), "No favourites yet. Keep the posts you like here.");
  ASSERT_TRUE(emptyCell->emptyView().imageView().image());
  emptyCell->emptyView().setGameID(7, 7);  // a type outside the table keeps what is shown
  EXPECT_EQ(emptyCell->emptyView().textLbl().text(), "No favourites yet. Keep the posts you like here.");
}

TEST_F(KWForumThreadRowsTest, TheTopicCardRollsItsCommentsEveryTwoSeconds) {
  // With animations finishing at once, the label holds its new text as soon as the timer's work
  // has run. The setting is static and outlives this test, so it is put back at the end.
  platform::ui::Animation::setFinishImmediately(true);
  KWForumTopic topic;
  topic.title = "Weekly";
  topic.commentCount = 3;
  for (const char* name : {"a", "b", "c"}) topic.commentArr.push_back({std::string(name), std::string("hi")});
  KWForumTopicElement element(topic);
  EXPECT_EQ(element.requiredHeightForWidth(0), 0);
  const double height = element.requiredHeightForWidth(375);
  EXPECT_GT(height, 24);
  EXPECT_DOUBLE_EQ(element.requiredHeightForWidth(375), height);
  EXPECT_FALSE(KWForumTopicElementCell::sizingCell().isRolling()) << "a measuring fill starts no timer";

  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  auto cell = RZElementCell::make<KWForumTopicElementCell>(platform::ui::TableViewCellStyle::Default, "t");
  cell->setFrame(Rect{0, 0, 375, height});
  cell->setTopic(topic, true);
  EXPECT_FALSE(cell->isRolling()) << "no window: no roll";
  window->addSubview(cell);
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->isRolling());
  // The text before the first step is taken too, so three steps give four entries and the last one
  // shows the roll going round from "c" to "a".
  std::vector<std::string> shown{cell->commentForeground().text()};
  for (int i = 0; i < 3; ++i) {
    advance(std::chrono::seconds(2));
    runUntilIdle();
    shown.push_back(cell->commentForeground().text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a: hi", "b: hi", "c: hi", "a: hi"}));
  // Leaving its window stops the timer; a fill with one comment starts none.
  cell->removeFromSuperview();
  EXPECT_FALSE(cell->isRolling());
  window->addSubview(cell);
  EXPECT_TRUE(cell->isRolling());
  // Under a hidden page (a tab behind another) the roll stands still.
  auto page = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
  window->addSubview(page);
  page->addSubview(cell);
  page->setHidden(true);
  const std::string before = cell->commentForeground().text();
  // Four seconds would be two steps, from one comment to another of the three. Six would come back
  // to the same comment and couldn't tell a roll that ran from one that stood still.
  advance(std::chrono::seconds(4));
  runUntilIdle();
  EXPECT_EQ(cell->commentForeground().text(), before);
  page->setHidden(false);
  advance(std::chrono::seconds(2));
  runUntilIdle();
  EXPECT_NE(cell->commentForeground().text(), before);
  KWForumTopic one = topic;
  one.commentArr.resize(1);
  // The cell is rolling when this topic arrives, so the fill has to stop the timer as well as
  // clear the background label.
  cell->setTopic(one, true);
  EXPECT_FALSE(cell->isRolling());
  EXPECT_EQ(cell->commentBackground().text(), "") << "no comment of the earlier topic stays";
  // The EXPECT checks above carry on after a failure, so this line is still reached. An ASSERT
  // added before it could leave the test early with the setting on.
  platform::ui::Animation::setFinishImmediately(false);
}

TEST_F(KWForumThreadRowsTest, TheStickyRowShowsItsBadgeAndTitle) {
  auto table =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  KWForumSticky sticky;
  // 300 letters are wider than the row, so the title must stop at 363, 12 points short of the
  // right edge, and not run past it.
  sticky.title = std::string(300, 'x');
  auto row = std::make_shared<KWForumStickyElement>(sticky);
  auto cell = std::dynamic_pointer_cast<KWForumStickyElementCell>(row->cellForTableView(*table));
  ASSERT_TRUE(cell);
  cell->setFrame(Rect{0, 0, 375, 48});
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->leadTitle().text(), "Top");
  EXPECT_DOUBLE_EQ(cell->leadTitle().frame().x(), 12);
  EXPECT_DOUBLE_EQ(cell->title().frame().maxX(), 375 - 12);
}

}  // namespace
}  // namespace tolvan
