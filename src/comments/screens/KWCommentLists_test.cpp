// The comment and reply lists against the devserver's comment service:
// paging with one next page at a time, the empty row, live deletes, a
// refused like undone on the row, the reply flow with drafts, the sheet, and
// the view's HUDs centred once it is laid out.
#include <gtest/gtest.h>

#include "comments/compose/KWCommentInputBar.h"
#include "comments/compose/KWCommentsBaseViewController.h"
#include "comments/screens/KWCommentDatasource.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentEmptyElement.h"
#include "comments/screens/KWCommentMoreElement.h"
#include "comments/screens/KWCommentReplyDatasource.h"
#include "comments/screens/KWCommentReplyViewController.h"
#include "comments/screens/KWCommentScreensTestFixture.h"
#include "comments/screens/KWCommentSectionHeaderElement.h"
#include "comments/screens/KWCommentsFromBottomView.h"
#include "comments/screens/KWCommentsView.h"
#include "comments/screens/KWCommentsViewController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"

namespace tolvan {
namespace {

// Plays both delegates, the list's and the view's. It records replies and counts pops for the
// tests to check and ignores the loading and error calls; nav is a borrowed pointer, and pushes
// are dropped while it is null.
struct ListOwner : KWCommentDatasourceDelegate, KWCommentsViewDelegate {
  platform::ui::NavigationController* nav = nullptr;
  int pops = 0;
  std::vector<std::shared_ptr<KWCommentContent>> replies;
  void pushViewController(const std::shared_ptr<platform::ui::ViewController>& c) override {
    if (nav) nav->pushViewController(c, false);
  }
  void popViewController() override { ++pops; }
  void commentDatasourceCommentDidTriggerReply(RZElementsDatasource&,
                                               const std::shared_ptr<KWCommentContent>& item) override {
    replies.push_back(item);
  }
  void commentDatasourceCommentDidNavToReply(RZElementsDatasource&, const KWCommentPtr&) override {}
  void commentDatasourceRequireShowLoading(RZElementsDatasource&) override {}
  void commentDatasourceRequireHideLoading(RZElementsDatasource&) override {}
  void showLoadingHUD() override {}
  void hideHUD() override {}
  void showErrorHud(const std::string&) override {}
  void commentDatasourceDidScrollToTop(RZElementsDatasource&) override {}
  platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView&) override {
    return nav;
  }
  platform::ui::View* commentViewNeedsPresentorView(KWCommentsView&) override { return nullptr; }
};

// Adds an owner and a bare table of 375 by 600 points to the screens fixture. Tests put their
// comments into the service first and then build a list over them.
class KWCommentListsTest : public testing::KWCommentScreensTest {
 protected:
  void SetUp() override {
    // The base goes first because nav_, read just below, belongs to it.
    KWCommentScreensTest::SetUp();
    owner_ = std::make_shared<ListOwner>();
    owner_->nav = nav_.get();
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                       platform::ui::TableViewStyle::Plain);
  }
  // Ids pile up in ids_ in the order of adding, so ids_[0] is a test's first comment. Pass kUser
  // as the author for a comment the signed-in user should own.
  void addComments(int n, uint64_t author = 10002) {
    for (int i = 0; i < n; ++i)
      ids_.push_back(service_->addComment(kObject, author, "Comment " + std::to_string(i)));
  }
  // Building the list is enough to start its first page, so tests only wait for the result. Each
  // call makes a new list on the same table.
  std::shared_ptr<KWCommentDatasource> list() {
    return KWCommentDatasource::initWithTableView(
        table_, owner_, kObject, std::nullopt, false, false,
        KWCommentRowEnvironment{hub_, context().port<KWCommentScreenServices>()});
  }
  // Flattens the sections into one sequence of class names, so an expected list with a single name
  // also proves that no header or other row is present.
  static std::vector<std::string> rowKinds(RZElementsDatasource& ds) {
    std::vector<std::string> out;
    for (const auto& section : ds.rootElement()->sections())
      for (const auto& row : section->rows()) out.push_back(row->className());
    return out;
  }
  // The pointer is borrowed from the list's rows. Ask again after a tap or a load instead of
  // keeping it, since the row may have been replaced or removed.
  static KWCommentMoreElement* moreRow(RZElementsDatasource& ds) {
    for (const auto& section : ds.rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto* more = dynamic_cast<KWCommentMoreElement*>(row.get())) return more;
    return nullptr;
  }
  // Counts requests for top-level pages that begin at the given offset: pageRequests(20) matches a
  // body whose start is 20 and whose root_id is 0 or absent, so reply pages are left out.
  size_t pageRequests(uint64_t start) {
    size_t n = 0;
    for (const auto& r : requests("comments/get/")) {
      // Parsing with exceptions off turns a malformed body into a discarded value, which is_object
      // then rejects.
      auto body = nlohmann::json::parse(r.body, nullptr, false);
      if (body.is_object() && body.value("start", uint64_t(0)) == start &&
          body.value("root_id", uint64_t(0)) == 0)
        ++n;
    }
    return n;
  }

  std::shared_ptr<ListOwner> owner_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::vector<uint64_t> ids_;
};

// Twenty-five comments make one full page of 20 and a rest of 5, so a single next page ends the
// list.
TEST_F(KWCommentListsTest, PagesLoadOneAtATimeAndMergeEachCommentOnce) {
  addComments(25);
  auto ds = list();
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().size() == 20; }));
  auto* more = moreRow(*ds);
  ASSERT_TRUE(more);
  // The next page is to go in behind the 20 comments already loaded.
  EXPECT_EQ(more->insertIndex, 20u);
  // Latest header first: no hot comments, so it is the first section (no line above it).
  auto* header = dynamic_cast<KWCommentSectionHeaderElement*>(
      ds->rootElement()->sections().back()->rows().front().get());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->isFirstSection, ds->hotCommentsSet().empty());

  ds->commentMoreElementDidTapMore(*more);
  // Checked without settling: the state must change within the tap itself, or the second tap below
  // would not be held back.
  EXPECT_EQ(ds->moreState(), 1u);
  // A second trigger while the page loads sends nothing.
  ds->commentMoreElementDidTapMore(*moreRow(*ds));
  ASSERT_TRUE(settleUntil([&] { return ds->moreState() == 0; }));
  // Counted only after loading has ended, so a request sent by the second tap would show up here
  // as a 2.
  EXPECT_EQ(pageRequests(20), 1u);
  EXPECT_EQ(ds->commentSet().size(), 25u);
  EXPECT_TRUE(ds->stopFetching());
  EXPECT_EQ(moreRow(*ds), nullptr);
  // A size of 25 alone could hide one comment listed twice and another missing; 25 distinct ids
  // rule that out.
  std::set<uint64_t> unique;
  for (const auto& c : ds->commentSet()) unique.insert(c->commentID);
  EXPECT_EQ(unique.size(), 25u);
}

TEST_F(KWCommentListsTest, ARefreshEndsTheNextPageUnderWay) {
  addComments(25);
  auto ds = list();
  // Waits for the more row as well as the comments, because the next line dereferences it.
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().size() == 20 && moreRow(*ds); }));
  ds->commentMoreElementDidTapMore(*moreRow(*ds));
  ASSERT_EQ(ds->moreState(), 1u);
  // A comment written elsewhere shows the refreshed first page when it lands.
  const uint64_t newest = service_->addComment(kObject, 10002, "Newest");
  ds->pullToRefresh();
  // No settling before this check: the refresh itself must end the page under way, not the answer
  // that arrives later.
  EXPECT_EQ(ds->moreState(), 0u);
  // The new comment at the front is the sign that the refreshed page has landed, since the old
  // page did not contain it.
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().front()->commentID == newest; }));
  // An event that must not happen cannot be waited for, so the clock moves on by 5 times 100 ms to
  // give the ended page's answer a chance to arrive.
  for (int i = 0; i < 5; ++i) {
    advance(std::chrono::milliseconds(100));
    runUntilIdle();
  }
  // The ended page's answer merged nothing into the refreshed list.
  EXPECT_EQ(ds->commentSet().size(), 20u);
  EXPECT_EQ(ds->moreState(), 0u);
  ASSERT_TRUE(moreRow(*ds));
  // The insert position belongs to the refreshed page again, so a later next page would go in
  // behind its 20 comments.
  EXPECT_EQ(moreRow(*ds)->insertIndex, 20u);
}

TEST_F(KWCommentListsTest, AnEmptyThreadShowsTheEmptyRowAndADeleteEmptiesAList) {
  // This thread id gets no comments in the test, and the environment carries no screen services,
  // which the empty row does without.
  auto empty = KWCommentDatasource::initWithTableView(table_, owner_, "sg_7_forum_9999", std::nullopt, false,
                                                      false, KWCommentRowEnvironment{hub_, nullptr});
  // State 1 goes with the empty row in both halves of this test, whether the list starts empty or
  // becomes so.
  ASSERT_TRUE(settleUntil([&] { return empty->state() == 1; }));
  EXPECT_EQ(rowKinds(*empty), std::vector<std::string>{"KWCommentEmptyElement"});

  // Written by kUser, as the delete below is requested for the user's own comment.
  addComments(1, kUser);
  auto ds = list();
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().size() == 1; }));
  auto only = ds->commentSet().front();
  // The delete goes to the manager and not through the list, so the list has to learn of it and
  // drop the row by itself.
  value(manager_->requestDeleteCommentForObject(kObject, only, false));
  ASSERT_TRUE(settleUntil([&] { return ds->state() == 1; }));
  EXPECT_EQ(rowKinds(*ds), std::vector<std::string>{"KWCommentEmptyElement"});
  EXPECT_EQ(ds->elementForCommentID(only->commentID), nullptr);
}

TEST_F(KWCommentListsTest, ALikeTheServiceRefusesIsUndoneOnTheRowWithTheAlert) {
  addComments(1);
  auto ds = list();
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().size() == 1; }));
  auto row = ds->elementForCommentID(ids_[0]);
  ASSERT_TRUE(row);
  auto content = row->commentContent;
  // Set before the tap, so that the like meets the refusal when it reaches the service.
  service_->refuseLikes(ids_[0]);
  // The row flips itself before it tells the list (as the cell's tap does).
  content->didSelfLike = true;
  content->likeCount = 1;
  ds->datasourceHelper()->commentElementDidTapLike(*row);
  // The undo shows on the same content object the row holds: didSelfLike goes back to false and
  // the count from 1 to 0.
  ASSERT_TRUE(settleUntil([&] { return !content->didSelfLike; }));
  EXPECT_EQ(content->likeCount, 0u);
  EXPECT_TRUE(dynamic_cast<KWAlertViewController*>(nav_->presentedViewController().get()));

  // A guest's like asks for the login and sends nothing.
  signInAs(0);
  auto guestList = list();
  ASSERT_TRUE(settleUntil([&] { return guestList->elementForCommentID(ids_[0]) != nullptr; }));
  // Compared with a count taken now instead of zero, because the first half of the test has tapped
  // a like already.
  const size_t likesBefore = requests("likes/create/").size();
  guestList->datasourceHelper()->commentElementDidTapLike(*guestList->elementForCommentID(ids_[0]));
  EXPECT_EQ(logins_, 1);
  // Gives a request that should not exist 500 ms to show itself before the counts are compared.
  for (int i = 0; i < 5; ++i) {
    advance(std::chrono::milliseconds(100));
    runUntilIdle();
  }
  EXPECT_EQ(requests("likes/create/").size(), likesBefore);
}

TEST_F(KWCommentListsTest, TheReplyListPagesRepliesAndClosesWhenItsRootIsDeleted) {
  const uint64_t root = service_->addComment(kObject, kUser, "Root");
  for (int i = 0; i < 22; ++i) service_->addComment(kObject, 10002, "Reply " + std::to_string(i), root);
  auto rootComment = value(manager_->requestComment(root, kObject));
  ASSERT_TRUE(rootComment);
  // Taken after the root has been fetched, so that only requests made by the reply list count
  // towards the two expected below.
  const size_t pagesBefore = requests("comments/get/").size();
  auto ds = KWCommentReplyDatasource::initWithTableView(
      table_, std::nullopt, owner_, kObject, rootComment, false,
      KWCommentRowEnvironment{hub_, context().port<KWCommentScreenServices>()});
  // The more row answers once the first page is in, one page at a time.
  ASSERT_TRUE(settleUntil([&] {
    if (auto* more = moreRow(*ds); more && ds->moreState() == 0) {
      ds->commentMoreElementDidTapMore(*more);
      if (auto* again = moreRow(*ds)) ds->commentMoreElementDidTapMore(*again);
    }
    return ds->moreState() == 0 && ds->stopFetching() && ds->rootComment()->replyComments.size() == 22;
  }));
  EXPECT_EQ(requests("comments/get/").size(), pagesBefore + 2);  // the first page and one next page
  EXPECT_EQ(ds->rootComment()->replyComments.size(), 22u);
  EXPECT_EQ(moreRow(*ds), nullptr);

  // A fresh copy of the root that comes late (another screen's page) holds
  // its first replies only: the ones paged in here stay.
  auto fresh = value(manager_->requestComment(root, kObject));
  ASSERT_TRUE(fresh);
  runUntilIdle();
  // Compares pointers: the list has taken over the fetched object itself, and the 22 replies
  // expected next must have been carried across to it.
  EXPECT_EQ(ds->rootComment(), fresh);
  EXPECT_EQ(ds->rootComment()->replyComments.size(), 22u);

  // The root row's delete closes the screen.
  ds->datasourceHelper()->onCommentDelete(*ds->rootCommentElement());
  EXPECT_EQ(owner_->pops, 1);
}

// Extends the list fixture with helpers that open the reply screen and type into its input, for
// tests of whole views instead of bare lists.
class KWCommentsViewTest : public KWCommentListsTest {
 protected:
  std::shared_ptr<KWCommentReplyViewController> openReplies(uint64_t root) {
    auto comment = value(manager_->requestComment(root, kObject));
    auto screen = KWCommentReplyViewController::initWithRootComment(comment, kObject, context());
    nav_->pushViewController(screen, false);
    // The view and its reply list may come after the push, so both are awaited. EXPECT is used
    // because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(settleUntil(
        [&] { return screen->commentsView() && screen->commentsView()->commentReplyDatasource(); }));
    return screen;
  }
  // Returns the entry bar's active input unchecked, so it is for use while the bar has one.
  static KWCommentInputBar& input(KWCommentsView& view) {
    return *view.entryBar()->commentEntryBarActiveView();
  }
  static void send(KWCommentsView& view, const std::string& text) {
    auto& composer = input(view);
    // A failed insert leaves this helper before the send, but the calling test goes on. The send
    // button's callback is called directly in place of a tap.
    ASSERT_TRUE(composer.textView()->uiTextView()->insertText(text));
    composer.contentCreateBottomBarDidTapSend(*composer.bottomBar());
  }
};

TEST_F(KWCommentsViewTest, AReplyToAReplyIsTaggedKeepsItsDraftWhenRefusedAndClearsItWhenSent) {
  const uint64_t root = service_->addComment(kObject, 10002, "Root");
  const uint64_t first = service_->addComment(kObject, 10002, "First", root);
  auto screen = openReplies(root);
  auto view = screen->commentsView();
  auto ds = view->commentReplyDatasource();
  ASSERT_TRUE(settleUntil([&] { return !ds->rootComment()->replyComments.empty(); }));
  auto target = ds->rootComment()->replyComments.front();
  ASSERT_EQ(target->commentID, first);

  // Calls the view as its list's delegate, which opens the input with options made for the reply
  // being answered.
  view->commentDatasourceCommentDidTriggerReply(*ds, target);
  auto opts = input(*view).opts();
  ASSERT_TRUE(opts);
  EXPECT_EQ(opts->replyTag, std::optional<std::string>("Aino"));
  // The draft is keyed by the object, the root comment and the reply answered; the same key finds
  // it after the refusal and shows it gone after the send.
  const KWCommentDraftID draftID(kObject, root, first);
  EXPECT_EQ(opts->draftID, std::optional<KWCommentDraftID>(draftID));
  EXPECT_EQ(opts->maxWordLimit, 300u);
  EXPECT_EQ(view->entryBar()->inputState(), 1u);

  // Makes the create call answer with an error, so the first send takes the refused path: the
  // input closes, the draft stays and an alert comes up.
  service_->setAnswer("comments/create/", {{"error", "error_unknown"}});
  send(*view, "thanks!");
  ASSERT_TRUE(settleUntil([&] { return view->entryBar()->inputState() == 0; }));
  auto kept = value(manager_->retreiveCommentDraftForDraftID(draftID));
  ASSERT_TRUE(kept);
  // Looks for the typed words within the draft, so anything else the draft holds does not matter.
  EXPECT_NE(kept->draft.string().find("thanks!"), std::string::npos);
  EXPECT_TRUE(dynamic_cast<KWAlertViewController*>(nav_->presentedViewController().get()));
  nav_->dismissViewController(false);
  settleUntil([&] { return nav_->presentedViewController() == nullptr; });

  view->commentDatasourceCommentDidTriggerReply(*ds, target);
  send(*view, " again");
  // Two replies are the one set up at the start and the one just sent.
  ASSERT_TRUE(settleUntil([&] { return ds->rootComment()->replyComments.size() == 2; }));
  ASSERT_TRUE(settleUntil([&] { return view->entryBar()->inputState() == 0; }));
  EXPECT_FALSE(value(manager_->retreiveCommentDraftForDraftID(draftID)));
  // The last reply's id must be known to the service too, which shows that it was stored there and
  // is not merely a local row.
  ASSERT_TRUE(service_->comment(ds->rootComment()->replyComments.back()->commentID));

  // A guest gets the login and no input opens.
  signInAs(0);
  // Built after the sign-out. Triggering a reply must ask for the login and leave the input state
  // at 0, where a signed-in user got 1 above.
  auto guestView = KWCommentsView::initWithThreadID(context(), kObject, std::nullopt, true, false, false,
                                                    owner_, 2, std::nullopt);
  guestView->commentDatasourceCommentDidTriggerReply(*guestView->datasource(), target);
  EXPECT_EQ(logins_, 1);
  EXPECT_EQ(guestView->entryBar()->inputState(), 0u);
}

// Counts how often the sheet asks to be closed and offers neither a presenting view nor an entry
// bar, so the sheet has to manage without both.
struct SheetOwner : KWCommentsFromBottomViewDelegate {
  int closes = 0;
  void commentsBottomViewDidPanToDismiss(KWCommentsFromBottomView&) override { ++closes; }
  platform::ui::View* commentsBottomViewNeedsPresentorView(KWCommentsFromBottomView&) override {
    return nullptr;
  }
  KWCommentEntryBar* commentsBottomAssociatedCommentEntryBar(KWCommentsFromBottomView&) override {
    return nullptr;
  }
};

TEST_F(KWCommentsViewTest, TheSheetClosesOnlyWhenDraggedBeyondOneHundredFiftyPoints) {
  auto owner = std::make_shared<SheetOwner>();
  auto sheet = KWCommentsFromBottomView::initWithThreadID(kObject, root_, context());
  sheet->delegate = owner;
  sheet->presentInView(*root_->view(), {});
  // An identity transform means the sheet has come to rest in its open place; dragging starts only
  // then.
  ASSERT_TRUE(settleUntil([&] { return sheet->transform() == platform::ui::AffineTransform::identity(); }));
  using State = platform::ui::GestureRecognizer::State;
  sheet->didPanToDismiss(State::Changed, 150);
  // 150 is the limit itself and still springs back: the sheet returns to its place, stays in its
  // superview and reports no close. One point more, 151, closes it.
  sheet->didPanToDismiss(State::Ended, 150);
  ASSERT_TRUE(settleUntil([&] { return sheet->transform() == platform::ui::AffineTransform::identity(); }));
  EXPECT_EQ(owner->closes, 0);
  EXPECT_TRUE(sheet->superview());
  sheet->didPanToDismiss(State::Ended, 151);
  EXPECT_EQ(owner->closes, 1);
  ASSERT_TRUE(settleUntil([&] { return sheet->superview() == nullptr; }));
  // Checked a second time once the sheet has left its superview, so that the end of the closing
  // animation is known not to report another close.
  EXPECT_EQ(owner->closes, 1);
}

// The list asks for its loading HUD while it is built, before the sheet gives
// it a size; the entry bar's loading can come as early. Each HUD covers its
// view and has its box in the middle once the view is laid out at 375 x 667.
TEST_F(KWCommentsViewTest, HUDsAskedForBeforeLayoutAreCentredOnceTheViewIsLaidOut) {
  testing::GalleryFonts fonts;
  auto board = testing::galleryBoard(667);
  auto view = KWCommentsView::initWithThreadID(context(), kObject, std::nullopt, false, false, false, owner_,
                                               2, std::nullopt);
  // The premise of the test: if the view already had a size here, HUDs shown early would not be
  // put to the proof.
  ASSERT_EQ(view->frame().size, (platform::ui::Size{0, 0}));
  struct Case {
    const char* name;
    platform::ui::View* host;
  };
  const Case cases[] = {{"the list's loading", &view->contentView()},
                        {"the entry bar's loading", view.get()}};
  // Only the entry bar's HUD is asked for by hand; the list has put up its own on the content view
  // while being built.
  view->commentEntryBarRequireShowLoading(*view->entryBar());
  for (const auto& c : cases) ASSERT_TRUE(platform::ui::ProgressHUD::HUDForView(*c.host)) << c.name;

  board->addSubview(view);
  view->setFrame(board->bounds());
  board->layoutIfNeeded();
  const auto bounds = view->bounds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* hud = platform::ui::ProgressHUD::HUDForView(*c.host);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->frame(), c.host->bounds());
    // The two HUDs have different hosts, so box and host are both converted to the view's
    // coordinates before they are compared.
    const auto box = hud->bezelView().convertRect(hud->bezelView().bounds(), view.get());
    const auto hostRect = c.host->convertRect(c.host->bounds(), view.get());
    // An empty box in the right spot would pass the checks below, so its width is tested first.
    EXPECT_GT(box.width(), 0);
    EXPECT_GE(box.minX(), bounds.minX());
    EXPECT_GE(box.minY(), bounds.minY());
    EXPECT_LE(box.maxX(), bounds.maxX());
    EXPECT_LE(box.maxY(), bounds.maxY());
    // Half a point of tolerance leaves room for rounding when the box is centred.
    EXPECT_NEAR(box.midX(), hostRect.midX(), 0.5);
    EXPECT_NEAR(box.midY(), hostRect.midY(), 0.5);
  }
  EXPECT_NEAR(view->contentView().bounds().width(), 375, 0.5);
  testing::writeGalleryPicture(*board, "comments_sheet_loading");
}

TEST_F(KWCommentsViewTest, FullScreenListsHaveTheirOwnBarWithBackOnlyWhenPushed) {
  auto list = KWCommentsViewController::initWithThreadID(kObject, std::nullopt, context());
  nav_->pushViewController(list, false);
  ASSERT_TRUE(settleUntil([&] { return list->commentsView() != nullptr; }));
  // This list was pushed on top of the fixture's navigation controller, so there is a screen to go
  // back to and the button must exist and be visible.
  EXPECT_TRUE(list->navBar()->backBtn() && !list->navBar()->backBtn()->isHidden());
  EXPECT_EQ(list->navBar()->title(), localizedPhraseForKey("ky_bt_comment"));
  EXPECT_DOUBLE_EQ(list->navBarHeight(), 64);

  auto alone = KWCommentsViewController::initWithThreadID(kObject, std::nullopt, context());
  // Here the list is the root of its own navigation controller, which is held in a local so that
  // it lives until the checks are done.
  auto otherNav = KWNavigationViewController::create(alone);
  // This controller is never put on screen, so loading the view and the appearance call are done
  // by hand.
  alone->view();
  alone->viewWillAppear(false);
  // Passes when the bar has no back button at all as well as when it has a hidden one.
  EXPECT_FALSE(alone->navBar()->backBtn() && !alone->navBar()->backBtn()->isHidden());
}

}  // namespace
}  // namespace tolvan
