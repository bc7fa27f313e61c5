/*
 * Runs a bar in a test window against the fixture's services, with a host that counts frame
 * requests and keeps success texts, and a sheet that counts how often it is shown and closed. The
 * favourite signals are answered by hand, so a test picks the moment an answer arrives and can
 * check the state before and after it. After posting an event or an answer a test calls settle()
 * or until() before it looks at the result.
 */
#include "comments/compose/KWCommentEntryBar.h"

#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "comments/compose/KWCommentToggleButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiNotifications.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan::testing {
namespace {

// Records what the bar asks of its host. It leaves the bar's frame alone, so a test reads
// requiredHeight() and frameChanges instead of the resulting frame.
class KWCommentEntryBarTestHost : public KWCommentEntryBarDelegate {
 public:
  std::shared_ptr<platform::ui::View> commentEntryBarNeedsPresentorView(KWCommentEntryBar&) override {
    return view;
  }
  void commentEntryBarRequireFrameChange(KWCommentEntryBar&) override { ++frameChanges; }
  void commentEntryBarShowSuccessHudWithText(KWCommentEntryBar&, const std::string& text) override {
    successes.push_back(text);
  }
  std::shared_ptr<platform::ui::View> view;
  int frameChanges = 0;
  std::vector<std::string> successes;
};

// Counts calls and shows nothing, so state changes of the bar can be matched with dismissals.
class KWCommentEntryBarTestSheet : public KWCommentEntryBarSheet {
 public:
  void presentInView(platform::ui::View&) override { ++presents; }
  void dismiss() override { ++dismissals; }
  int presents = 0;
  int dismissals = 0;
};

class KWCommentEntryBarTest : public KWCommentComposeTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since root_ and hub_ are used right after it.
    KWCommentComposeTest::SetUp();
    host_ = std::make_shared<KWCommentEntryBarTestHost>();
    host_->view = root_->view();
    sheets_ = std::make_shared<Sheets>(this);
    // The maker is registered before a test creates a bar, so it is there whenever the bar comes
    // to look for it.
    hub_->ports().provide<KWCommentEntryBarSheetMaker>(sheets_);
  }
  std::shared_ptr<KWCommentEntryBar> makeBar(std::optional<uint64_t> forum, uint32_t mode = 0,
                                             const std::string& object = kObject) {
    auto bar = KWCommentEntryBar::create(hub_->screenContext());
    bar->setDelegate(host_);
    bar->setPresentingView(root_->view());
    bar->updateWithCommentObjectID(object, forum, 0, nullptr, std::nullopt, mode);
    // The window is laid out before the frame is worked out, because the bar's y is taken from the
    // height of the root view. The height of 138 is what the bar requires with its composer open,
    // so the composer fits without a host that resizes the bar.
    window_->layoutIfNeeded();
    bar->setFrame({0, root_->view()->bounds().height() - 138, 375, 138});
    root_->view()->addSubview(bar);
    bar->layoutIfNeeded();
    return bar;
  }
  bool alertShown() {
    auto presented = nav_->presentedViewController();
    return presented && std::dynamic_pointer_cast<KWAlertViewController>(presented) != nullptr;
  }
  // Posts the same rectangles for showing and hiding; the notification's name is the one
  // difference. The end frame starts at 400 and is 267 high, so it reaches 667, and a height of 0
  // after hiding has to come from the kind of notification, not from the frame.
  void keyboard(bool show) {
    nlohmann::json info = {
        {platform::ui::kKeyboardFrameEndUserInfoKey, platform::ui::rectToJson({0, 400, 375, 267})},
        {platform::ui::kKeyboardFrameBeginUserInfoKey, platform::ui::rectToJson({0, 667, 375, 267})},
        {platform::ui::kKeyboardAnimationDurationUserInfoKey, 0.25},
        {platform::ui::kKeyboardAnimationCurveUserInfoKey, 7}};
    platform::NotificationCenter::defaultCenter().postNotificationName(
        show ? platform::ui::kKeyboardWillShowNotification : platform::ui::kKeyboardWillHideNotification,
        nullptr, info);
    settle();
  }

  // The comments sheet the bar's comment button opens: a new one each time, kept as sheet_.
  struct Sheets : KWCommentEntryBarSheetMaker {
    explicit Sheets(KWCommentEntryBarTest* test) : test(test) {}
    // The method is const, yet it can replace the test's sheet_, because it is the pointer to the
    // test that is const here and not the test itself.
    std::shared_ptr<KWCommentEntryBarSheet> makeCommentsSheet(
        const std::string&, const std::shared_ptr<KWCommentEntryBar>&) const override {
      test->sheet_ = std::make_shared<KWCommentEntryBarTestSheet>();
      return test->sheet_;
    }
    KWCommentEntryBarTest* test;
  };
  // The bar keeps its delegate as a weak pointer, so the fixture must own the host for as long as
  // a bar is tested.
  std::shared_ptr<KWCommentEntryBarTestHost> host_;
  std::shared_ptr<KWCommentEntryBarTestSheet> sheet_;
  std::shared_ptr<Sheets> sheets_;
};

TEST_F(KWCommentEntryBarTest, ModesChooseTheButtons) {
  struct Case {
    std::optional<uint64_t> forum;
    uint32_t mode;
    bool comment, favourite, share;
    uint32_t effective;
  };
  // The second case asks for mode 0 without a forum: the bar turns it into mode 3, which drops the
  // favourite button and keeps the other two.
  for (const Case& c : {Case{101, 0, true, true, true, 0}, Case{std::nullopt, 0, true, false, true, 3},
                        Case{101, 1, false, true, true, 1}, Case{101, 2, false, false, false, 2},
                        Case{101, 4, false, false, true, 4}}) {
    auto bar = makeBar(c.forum, c.mode);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(bar->mode(), c.effective);
    EXPECT_EQ(!bar->commentButton()->isHidden(), c.comment);
    EXPECT_EQ(!bar->favoriteButton()->isHidden(), c.favourite);
    EXPECT_EQ(!bar->shareButton()->isHidden(), c.share);
    // Takes the bar out before the next case adds its own to the same root view.
    bar->removeFromSuperview();
  }
  // Mode 0: three buttons of 44 from 3 points before the right edge; mode 2: the box reaches x from it.
  auto full = makeBar(101, 0);
  EXPECT_EQ(full->shareButton()->frame().maxX(), 372);
  // Three buttons take 132 from 372, which leaves 240, and the gaps of 3 and 5 put the box's right
  // edge at 232.
  EXPECT_EQ(full->fakeMessageInputView()->frame().maxX(), 372 - 44 * 3 - 3 - 5);
  auto none = makeBar(101, 2);
  EXPECT_EQ(none->fakeMessageInputView()->frame().maxX(), 375 - 8);
  EXPECT_EQ(none->fakeMessageInputView()->frame().x(), 8);
}

TEST_F(KWCommentEntryBarTest, TheCountBadgeShowsTheShortenedCount) {
  auto button = KWCommentToggleButton::create();
  struct Case {
    uint64_t count;
    const char* text;
  };
  // The shortened count is cut, not rounded: 999999 stays at 999.9k instead of becoming 1000.0k,
  // and 2345678 gives 2.3M. A count of 0 empties the text and hides the badge.
  for (const Case& c : {Case{0, ""}, Case{999, "999"}, Case{1000, "1.0k"}, Case{999999, "999.9k"},
                        Case{1000000, "1.0M"}, Case{2345678, "2.3M"}}) {
    button->setCommentAndReplyCount(c.count);
    EXPECT_EQ(button->commentCountLbl()->text(), c.text);
    EXPECT_EQ(button->commentCountView()->isHidden(), c.count == 0);
  }
}

TEST_F(KWCommentEntryBarTest, TheCommentButtonShowsTheObjectsCountAndDropsAnswersForAnOldObject) {
  service_->addComment(kObject, 10002, "one");
  service_->addComment(kObject, 10002, "two");
  auto bar = makeBar(101);
  ASSERT_TRUE(until([&] { return bar->stats() && bar->stats()->commentAndReplyCount == 2; }));
  EXPECT_EQ(bar->commentButton()->commentCountLbl()->text(), "2");
  // The favourite state of the thread that was left arrives late and is dropped.
  ASSERT_EQ(favouriteLookups_, (std::vector<uint64_t>{1045}));
  // The object changes while the lookup for thread 1045 is still open. The true sent next belongs
  // to that thread, so the status must stay false although the bar now shows 1046.
  bar->updateWithCommentObjectID("sg_7_forum_1046", 101, 0, nullptr, std::nullopt, 0);
  favouriteStates_[0]->sendNext(true);
  settle();
  EXPECT_FALSE(bar->favoriteStatus());
  EXPECT_EQ(bar->unboxedThreadID(), 1046u);
}

TEST_F(KWCommentEntryBarTest, WritingNeedsASignedInUserAndSendsTheCommentThroughTheManager) {
  // User 0 counts as not signed in: the tap asks for a login once and the input state stays at 0.
  signIn(0);
  KWTestHub::install<KWCommentManager>(*hub_, manager_);
  auto guest = makeBar(101);
  guest->didTapInputView();
  EXPECT_EQ(guestLogins_, 1);
  EXPECT_EQ(guest->inputState(), 0u);
  guest->removeFromSuperview();

  signIn(kUser);
  KWTestHub::install<KWCommentManager>(*hub_, manager_);
  auto bar = makeBar(101);
  EXPECT_EQ(bar->requiredHeight(), 49 + KWTheme::pixel());
  // Making and placing the bar may already have asked for frames, so the count is taken here and
  // compared, not checked against a fixed number.
  const int changes = host_->frameChanges;
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.input"));
  EXPECT_EQ(bar->inputState(), 1u);
  EXPECT_EQ(bar->requiredHeight(), 138);
  EXPECT_GT(host_->frameChanges, changes);
  ASSERT_TRUE(bar->commentEntryBarActiveView()->opts());
  EXPECT_EQ(bar->commentEntryBarActiveView()->opts()->maxWordLimit, 300u);
  EXPECT_EQ(*bar->commentEntryBarActiveView()->opts()->draftID, KWCommentDraftID(kObject, 0, 0));
  EXPECT_TRUE(bar->commentEntryBarActiveView()->isFirstResponder());
  ASSERT_TRUE(driver_->typeText("hello world"));

  // A refused create keeps the composer open with its text and shows the error.
  service_->setAnswer("comments/create/", {{"error", "user_banned"}});
  // The send is called on the composer directly, as its bottom bar would do it.
  auto& composer = *bar->commentEntryBarActiveView();
  composer.contentCreateBottomBarDidTapSend(*composer.bottomBar());
  ASSERT_TRUE(until([&] { return alertShown(); }));
  EXPECT_EQ(bar->inputState(), 1u);
  EXPECT_EQ(composer.textView()->attributedText().string(), "hello world");
  nav_->dismissViewController(false);
  settle();

  // The refusal held for one request: the same text is sent again with no new answer set, and this
  // time it goes through.
  composer.contentCreateBottomBarDidTapSend(*composer.bottomBar());
  ASSERT_TRUE(until([&] { return bar->inputState() == 0; }));
  // Emptying the text is waited for apart from closing the input, so the test does not depend on
  // which comes first.
  ASSERT_TRUE(until([&] { return composer.textView()->attributedText().empty(); }));
  const auto creates = requests("comments/create/");
  // The refused request counts too, so the accepted one is at index 1.
  ASSERT_EQ(creates.size(), 2u);
  EXPECT_NE(creates[1].body.find("hello world"), std::string::npos);
  EXPECT_NE(creates[1].body.find(kObject), std::string::npos);
}

TEST_F(KWCommentEntryBarTest, KeyboardNotificationsCountOnlyWhileTheComposerHasTheKeyboard) {
  auto bar = makeBar(101);
  // The composer has no focus yet, so this keyboard belongs to some other input and must not lift
  // the bar.
  keyboard(true);
  EXPECT_EQ(bar->keyboardH(), 0);
  bar->didTapInputView();
  keyboard(true);
  EXPECT_EQ(bar->keyboardH(), 267);
  keyboard(false);
  EXPECT_EQ(bar->keyboardH(), 0);
  // The input closes first and the keyboard goes after: the bar comes down.
  keyboard(true);
  EXPECT_EQ(bar->keyboardH(), 267);
  bar->dismissActiveInput();
  keyboard(false);
  EXPECT_EQ(bar->keyboardH(), 0);
}

TEST_F(KWCommentEntryBarTest, TheFavouriteFollowsTheService) {
  auto bar = makeBar(101);
  favouriteStates_.back()->sendNext(false);
  settle();
  // A second tap while the first is under way does nothing.
  bar->didTapFavourite();
  bar->didTapFavourite();
  settle();
  ASSERT_EQ(favouriteChanges_.size(), 1u);
  EXPECT_TRUE(favouriteChanges_[0].add);
  EXPECT_EQ(favouriteChanges_[0].thread, 1045u);
  EXPECT_EQ(favouriteChanges_[0].forum, 101u);
  // The change has been sent but not answered, so neither the state nor the success text may have
  // moved yet.
  EXPECT_FALSE(bar->favoriteStatus());
  EXPECT_TRUE(host_->successes.empty());
  favouriteAnswer_.sendNext(rx::Unit{});
  settle();
  EXPECT_TRUE(bar->favoriteStatus());
  EXPECT_EQ(host_->successes, (std::vector<std::string>{"Added to favourites"}));

  // A refused change keeps the state and shows the error.
  bar->didTapFavourite();
  settle();
  ASSERT_EQ(favouriteChanges_.size(), 2u);
  EXPECT_FALSE(favouriteChanges_[1].add);
  favouriteAnswer_.sendError(platform::Error("ForumError", 1));
  settle();
  EXPECT_TRUE(bar->favoriteStatus());
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(host_->successes.size(), 1u);
}

TEST_F(KWCommentEntryBarTest, ShareAndTheSheetOpenOnlyWithWhatTheyNeed) {
  auto bar = makeBar(101);
  bar->didTapShare();
  // No share link was passed to the bar; it built one from the forum and the thread of the object
  // id.
  EXPECT_EQ(shares_, (std::vector<std::string>{"https://forum.tolvan.test/101/1045#7"}));
  // This object has no forum and no link of its own, so there is nothing to share and the count
  // stays at 1.
  auto other = makeBar(std::nullopt, 3, "sg_7_match_88");
  other->didTapShare();
  EXPECT_EQ(shares_.size(), 1u);

  bar->didTapComment();
  ASSERT_TRUE(sheet_);
  EXPECT_EQ(bar->state(), 1u);
  EXPECT_TRUE(bar->commentButton()->isActive());
  bar->commentsBottomViewDidPanToDismiss();
  EXPECT_EQ(bar->state(), 0u);
  EXPECT_EQ(sheet_->dismissals, 1);
  bar->didTapComment();
  // Taking the bar off its superview must close an open sheet, or the sheet would stay up without
  // its bar.
  bar->removeFromSuperview();
  EXPECT_EQ(bar->state(), 0u);
  // Two dismissals on one object show that the bar used its sheet again: a second call of the
  // maker would have put a fresh one in sheet_, with a count of 1.
  EXPECT_EQ(sheet_->dismissals, 2);
  // Without a presenting view the button does nothing.
  auto lone = KWCommentEntryBar::create(hub_->screenContext());
  lone->updateWithCommentObjectID(kObject, 101, 0, nullptr, std::nullopt, 0);
  lone->didTapComment();
  EXPECT_EQ(lone->state(), 0u);
}

}  // namespace
}  // namespace tolvan::testing
