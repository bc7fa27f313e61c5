// The post actions dialog: the dislike button's texts, colours and its
// confirmation by the forum, the user's own post, the dim and the dialog's
// empty area, each route's result as the page reads it, and the entry
// point by session.
#include <gtest/gtest.h>

#include "comments/compose/KWCommentInputBar.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/reply/ForumV2PostActionsViewController.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "forumv2/reply/ForumV2ReplyInputView.h"
#include "forumv2/reply/ForumV2ReplyTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan::testing {
namespace {

// The defaults name thread 1 of forum 5, where SetUp stores post 31. A test passes std::nullopt
// for the post or an id to get a request that lacks it.
KWJSBridgeForumV2PostActionAlert actionsRequest(std::optional<KWJSBridgePost> post,
                                                std::optional<uint64_t> threadID = 1,
                                                std::optional<uint64_t> forumID = 5) {
  KWJSBridgeForumV2PostActionAlert r;
  r.post = std::move(post);
  r.threadID = threadID;
  r.forumID = forumID;
  return r;
}

class ForumV2PostActionsTest : public ForumV2ReplyTest {
 protected:
  void SetUp() override {
    ForumV2ReplyTest::SetUp();
    // The stored count has to start at 0 like the one in the request, because the first test
    // compares the button's count with the forum's own after each toggle.
    api_->putPost(5, 1, {{"post_id", 31}, {"uid", 4}, {"dislike_count", 0}});
  }
  // Null when no such dialog is on screen, so tests assert it before they use it and also read it
  // to see that the dialog has closed.
  ForumV2PostActionsViewController* dialog() { return presented<ForumV2PostActionsViewController>(); }
  // The answers sit in a shared record, so a test can still read them after the dialog that
  // produced them has gone.
  std::shared_ptr<PageAnswers> open(KWJSBridgeForumV2PostActionAlert request) {
    auto answers = answersOf(replies_->presentForumV2PostActionsWithBridgeRequest(request));
    return answers;
  }
  // Taps dislike and waits for the forum's answer.
  void tapDislike() {
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // its next line.
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kDislikeButtonID));
    // The count of pending changes falls to 0 for a refusal as well as for a success, so both
    // kinds of test can wait here and then check which one came. The dialog is looked up on each
    // poll and must stay open until the answer is in.
    ASSERT_TRUE(runUntil([&] {
      settle();
      return dialog()->dislikesOnTheWay() == 0;
    }));
  }
  const KWThemeForum& forum() { return *currentAppTheme()->forum(); }
  // Types `text` into the open editor, sends it and reads the page's one
  // answer; a discarded value (with the failure noted) when there is not
  // exactly one text.
  nlohmann::json sendFromEditor(const std::string& text, const PageAnswers& answers) {
    // The text view needs the focus first, since the driver types into whatever is first
    // responder.
    editor()->contentTextView()->becomeFirstResponder();
    if (!driver_->typeText(text)) ADD_FAILURE() << "the editor took no text";
    editor()->send();
    // An error ends the wait too, so a refused post fails at the count below instead of running
    // into the timeout.
    if (!runUntil([&] {
          settle();
          return !answers.texts.empty() || !answers.errors.empty();
        }))
      ADD_FAILURE() << "the page never heard back";
    // gtest's ASSERT macros cannot be used in a function that returns a value, hence the noted
    // failure and the discarded value. Callers test is_discarded() before they read any key.
    if (answers.texts.size() != 1u) {
      ADD_FAILURE() << "the page heard " << answers.texts.size() << " texts";
      return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(answers.texts[0]);
  }
};

TEST_F(ForumV2PostActionsTest, ADislikeShowsItsCountInTheDislikedLookOnceAndTogglingBackIsACancel) {
  auto answers = open(actionsRequest(bridgePost(31)));
  ASSERT_TRUE(dialog());
  // This reference is good while the dialog holds its button, so nothing reads it after the tap on
  // the dim at the end.
  const auto& button = *dialog()->dislikeBtn();
  // With a count of 0 the button shows the word, not "0"; the number appears from 1 on.
  EXPECT_EQ(button.titleLabel()->text(), localizedPhraseForKey("ky_dislike"));
  EXPECT_EQ(button.titleColor(platform::ui::ControlStateNormal), forum().colorPostActionsText());
  ASSERT_TRUE(button.currentImage());
  // In the plain state the icon is a template drawn in a tint colour. Once disliked, the button
  // shows the theme's own disliked icon, which is compared by pointer below.
  EXPECT_TRUE(button.currentImage()->isTemplate());
  // Left to right: create, reply, dislike; the dialog sized by them and four gaps of 45.
  EXPECT_EQ(dialog()->buttonHorizontalSpace(), 45);
  const auto& d = *dialog()->dialogView();
  const double w = d.bounds().width();
  // The gap of 45 is 0.12 of the 375 point wide screen. Three buttons 40 wide, for example, would
  // give 4 * 45 + 120 = 300, and a height of 300 * 2 / 3 = 200.
  EXPECT_EQ(w, 4 * 45 + dialog()->createBtn()->frame().width() + dialog()->replyBtn()->frame().width() +
                   button.frame().width());
  EXPECT_DOUBLE_EQ(d.bounds().height(), w * 2 / 3);
  EXPECT_EQ(d.center(), (platform::ui::Point{187.5, 333.5}));
  EXPECT_EQ(dialog()->createBtn()->frame().x(), 45);
  EXPECT_LT(dialog()->createBtn()->frame().maxX(), dialog()->replyBtn()->frame().x());
  EXPECT_EQ(button.frame().maxX(), w - 45);
  picturesOf("forumv2_post_actions");

  tapDislike();
  EXPECT_EQ(button.titleLabel()->text(), "1");
  EXPECT_EQ(button.titleColor(platform::ui::ControlStateNormal), forum().colorPostActionsIconDislikedTint());
  EXPECT_EQ(button.currentImage(), forum().dislikedIcon());
  EXPECT_EQ(dialog()->confirmedDislikeState(), true);
  // The forum's stored count is read as well, because the button alone would show 1 even before
  // the forum had agreed.
  EXPECT_EQ(api_->posts(5, 1)[0]["dislike_count"], 1);
  tapDislike();
  EXPECT_EQ(button.titleLabel()->text(), localizedPhraseForKey("ky_dislike"));
  EXPECT_EQ(api_->posts(5, 1)[0]["dislike_count"], 0);
  // Two confirmed changes lead from false to true and back to false. The confirmed state equals
  // the original one, so closing reports a cancel and no result.
  tapDim();
  EXPECT_FALSE(dialog());
  ASSERT_EQ(answers->errors.size(), 1u);
  EXPECT_EQ(answers->errors[0].code(), static_cast<int64_t>(CommonErrors::userCancelled));
}

TEST_F(ForumV2PostActionsTest, OneConfirmedDislikeIsTheResultAndARefusedOneIsUndone) {
  auto liked = open(actionsRequest(bridgePost(31)));
  tapDislike();
  // A tap on the dialog's empty area does not close it.
  driver_->tap(dialog()->dialogView()->convertPoint({3, 3}, nullptr));
  settle();
  ASSERT_TRUE(dialog());
  // The confirmed state is now true against an original false, so this close reports a result
  // where the toggled-back case reports a cancel.
  tapDim();
  ASSERT_EQ(liked->texts.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(liked->texts[0]),
            (nlohmann::json{{"status", "success"}, {"type", "disliked"}, {"disliked", true}}));

  // The refusal has to be in place before the tap, as the change is sent at once.
  api_->setAnswer("*", "/posts/32/actions", 403, nlohmann::json{{"message", "error_user_no_permission"}});
  auto refused = open(actionsRequest(bridgePost(32, 4, 3)));
  tapDislike();
  // The count goes from 3 to 4 with the tap and back to 3 with the refusal.
  EXPECT_EQ(dialog()->dislikeBtn()->titleLabel()->text(), "3");
  EXPECT_FALSE(dialog()->request().post->disliked);
  // An empty optional does not equal false, so this also proves that a confirmed state is present
  // after the refusal.
  EXPECT_EQ(dialog()->confirmedDislikeState(), false);
  tapDim();
  ASSERT_EQ(refused->errors.size(), 1u);
  EXPECT_EQ(refused->errors[0].code(), static_cast<int64_t>(CommonErrors::userCancelled));
  EXPECT_TRUE(refused->texts.empty());
}

TEST_F(ForumV2PostActionsTest, TheUsersOwnPostAndAPostWithoutIDsCannotBeDisliked) {
  // User 7 is the one signed in, which makes this the user's own post; the other tests use author
  // 4.
  auto answers = open(actionsRequest(bridgePost(31, 7, 2)));
  ASSERT_TRUE(dialog());
  const auto& button = *dialog()->dislikeBtn();
  EXPECT_FALSE(button.isEnabled());
  // The title takes its colour from the disabled control state while the icon takes it from the
  // image view's tint, so both are checked.
  EXPECT_EQ(button.titleColor(platform::ui::ControlStateDisabled), forum().colorPostActionsDisable());
  EXPECT_EQ(button.imageView()->tintColor(), forum().colorPostActionsDisable());
  // The handler is called directly because a disabled button takes no taps. This shows that the
  // handler itself turns down an own post.
  dialog()->didClickDislike();
  settle();
  EXPECT_EQ(button.titleLabel()->text(), "2");
  EXPECT_TRUE(api_->reactions(7, 31).empty());
  // The first dialog is closed here so that dialog() finds the second one below.
  tapDim();

  // Without the thread the forum cannot be told: the tap changes nothing.
  auto noThread = open(actionsRequest(bridgePost(31), std::nullopt));
  ASSERT_TRUE(dialog());
  dialog()->didClickDislike();
  settle();
  EXPECT_EQ(dialog()->dislikeBtn()->titleLabel()->text(), localizedPhraseForKey("ky_dislike"));
  EXPECT_FALSE(dialog()->request().post->disliked);
  EXPECT_TRUE(api_->reactions(7, 31).empty());
}

TEST_F(ForumV2PostActionsTest, ReplyOpensTheComposerAndItsReplyIsTheResult) {
  auto answers = open(actionsRequest(bridgePost(31)));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kReplyButtonID));
  settle();
  auto* composer = presented<ForumV2ReplyCreateViewController>();
  ASSERT_TRUE(composer);
  composer->replyInputView()->becomeFirstResponder();
  ASSERT_TRUE(driver_->typeText("on my way"));
  // The send goes to the bar's own handler, the same call the bottom bar makes when its send
  // button is tapped.
  auto bar = composer->replyInputView()->replyInputBar();
  bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !answers->texts.empty();
  }));
  const auto result = nlohmann::json::parse(answers->texts[0]);
  EXPECT_EQ(result["type"], "created_reply");
  // The request carried a post, so its dislike state is reported even though nobody touched the
  // dislike button.
  EXPECT_EQ(result["disliked"], false);
  EXPECT_GT(result["reply"]["reply_id"].get<uint64_t>(), 0u);
  EXPECT_FALSE(result.contains("post"));
  EXPECT_EQ(api_->replies(31).size(), 1u);
}

TEST_F(ForumV2PostActionsTest, WithoutAPostOnlyCreateAndReplyShowAndReplyFailsWithInvalidParams) {
  auto answers = open(actionsRequest(std::nullopt));
  ASSERT_TRUE(dialog());
  // The button object exists without a post too; it is just not put into the dialog. Reply is then
  // the last button, with the usual gap of 45 to the right edge.
  EXPECT_FALSE(dialog()->dislikeBtn()->superview());
  const double w = dialog()->dialogView()->bounds().width();
  EXPECT_EQ(dialog()->replyBtn()->frame().maxX(), w - 45);
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kReplyButtonID));
  settle();
  EXPECT_FALSE(dialog());
  EXPECT_FALSE(presented<ForumV2ReplyCreateViewController>());
  // There is no post to reply to, so the dialog closes and the page gets one error in place of a
  // composer.
  ASSERT_EQ(answers->errors.size(), 1u);
  EXPECT_EQ(answers->errors[0].domain(), kCommonErrorsDomain);
  EXPECT_EQ(answers->errors[0].code(), static_cast<int64_t>(CommonErrors::invalidParams));
}

TEST_F(ForumV2PostActionsTest, CreateWithoutAPostOpensThePlainEditorAndItsResultHasNoDislike) {
  auto answers = open(actionsRequest(std::nullopt));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kCreateButtonID));
  settle();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->mode(), EditorMode::post);
  const auto result = sendFromEditor("A brand new post", *answers);
  ASSERT_FALSE(result.is_discarded());
  EXPECT_EQ(result["type"], "created_post");
  // Without a post there is no dislike state to report, so the key is left out rather than sent as
  // false.
  EXPECT_FALSE(result.contains("disliked"));
  EXPECT_GT(result["post"]["post_id"].get<uint64_t>(), 0u);
  EXPECT_FALSE(editor());
}

TEST_F(ForumV2PostActionsTest, CreateWithAPostQuotesItAndItsResultCarriesTheDislikeState) {
  // The post arrives already disliked with a count of 1. The result below must carry that state
  // although this test never taps dislike.
  auto post = bridgePost(31, 4, 1, true);
  post.avatar = platform::URL::parse("https://avatar.tolvan.test/4.png");
  auto answers = open(actionsRequest(post));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kCreateButtonID));
  settle();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->mode(), EditorMode::postWithRefer);
  const auto result = sendFromEditor("Quoting Chidi here", *answers);
  ASSERT_FALSE(result.is_discarded());
  EXPECT_EQ(result["type"], "created_post");
  EXPECT_EQ(result["disliked"], true);
  EXPECT_FALSE(result.contains("reply"));
  EXPECT_FALSE(editor());
}

TEST_F(ForumV2PostActionsTest, AGuestGetsTheWrongSessionErrorAndNoDialog) {
  // User id 0 means nobody is signed in. The request itself is complete, so the session is the one
  // thing that can be refused.
  signIn(0);
  auto answers = open(actionsRequest(bridgePost()));
  ASSERT_EQ(answers->errors.size(), 1u);
  EXPECT_EQ(answers->errors[0].code(), KWErrorUtility::wrongSessionError().code());
  EXPECT_FALSE(dialog());
}

}  // namespace
}  // namespace tolvan::testing
