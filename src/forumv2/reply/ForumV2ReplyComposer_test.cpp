// The reply input view's limits and layout, the composer's keyboard
// placement, payload, cancel and sending, and the reply entry point by
// session and argument, against the devserver's forum 5.
#include <gtest/gtest.h>

#include "comments/KWCommentTemplateScope.h"
#include "comments/compose/KWCommentInputBar.h"
#include "devserver/Faults.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "forumv2/reply/ForumV2ReplyInputView.h"
#include "forumv2/reply/ForumV2ReplyTestFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWTextView.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan::testing {
namespace {

// Searches depth first and matches on the class name. A hidden indicator does not count, but a
// visible one under a hidden parent does, since the parent's state is not looked at on the way
// down.
bool hasLoadingHUD(const platform::ui::View& view) {
  if (view.className() == "XJProgressHUD" && !view.isHidden()) return true;
  for (const auto& sub : view.subviews())
    if (hasLoadingHUD(*sub)) return true;
  return false;
}

// There are no defaults here, so each call spells out the thread and forum ids, and the cases with
// a missing id stand out.
KWJSBridgeForumV2CreateReply replyRequest(std::optional<KWJSBridgePost> post,
                                          std::optional<uint64_t> threadID, std::optional<uint64_t> forumID) {
  KWJSBridgeForumV2CreateReply r;
  r.post = std::move(post);
  r.threadID = threadID;
  r.forumID = forumID;
  return r;
}

class ForumV2ReplyComposerTest : public ForumV2ReplyTest {
 protected:
  ForumV2ReplyCreateViewController* composer() { return presented<ForumV2ReplyCreateViewController>(); }
  // Focuses the input before typing. The assert on the composer ends this helper but not the
  // calling test.
  void typeReply(const std::string& text) {
    ASSERT_TRUE(composer());
    composer()->replyInputView()->becomeFirstResponder();
    ASSERT_TRUE(driver_->typeText(text));
  }
  // Uses the composer without a null check, so it has to follow typeReply or an assert on
  // composer(). The settle at the end lets the first effects of the send run before the caller
  // looks.
  void tapSend() {
    auto bar = composer()->replyInputView()->replyInputBar();
    bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
    settle();
  }
};

TEST_F(ForumV2ReplyComposerTest, TheInputViewIs204PointsHighWith25CharactersOneMentionAndNoPicture) {
  auto post = bridgePost();
  // The 0 in the braces picks the attachment at index 0, so the label below reads "@Emeka" in its
  // place.
  post.content = "Raid at {{0}} tonight";
  post.attachments = nlohmann::json::array({{{"type", "tag"}, {"uid", 9}, {"display_name", "Emeka"}}});
  auto view = ForumV2ReplyInputView::create(hub_->screenContext(), post);
  EXPECT_EQ(ForumV2ReplyInputView::requiredHeight(), 204);
  EXPECT_EQ(view->frame().height(), 204);
  // Placed by hand on the bottom edge of a 375 by 667 screen, with its top at 667 - 204 = 463.
  view->setFrame({0, 667 - 204, 375, 204});
  root_->view()->addSubview(view);
  view->layoutIfNeeded();
  EXPECT_EQ(view->avatarImageView()->frame(), (platform::ui::Rect{12, 15, 36, 36}));
  // Half of the avatar's 36 points, which makes it a circle.
  EXPECT_EQ(view->avatarImageView()->layer()->cornerRadius(), 18);
  // The bar takes what the 66 point header leaves: 204 - 66 = 138.
  EXPECT_EQ(view->replyInputBar()->frame(), (platform::ui::Rect{0, 66, 375, 138}));
  // The name starts 9 points after the avatar (12 + 36 + 9 = 57) and ends 12 points before the
  // right edge (375 - 12 = 363).
  EXPECT_EQ(view->userNameLb()->frame().x(), 57);
  EXPECT_EQ(view->userNameLb()->frame().y(), 13);
  EXPECT_EQ(view->userNameLb()->frame().maxX(), 363);
  EXPECT_EQ(view->contentLb()->frame().maxY(), 66 - 13);
  EXPECT_EQ(view->userNameLb()->text(), "Chidi");
  EXPECT_EQ(view->contentLb()->text(), "Raid at @Emeka tonight");
  EXPECT_EQ(view->contentLb()->numberOfLines(), 1);

  auto& bar = *view->replyInputBar();
  EXPECT_EQ(bar.opts()->maxWordLimit, 25u);
  EXPECT_EQ(bar.opts()->maxTags, 1u);
  EXPECT_FALSE(bar.opts()->draftID);
  ASSERT_EQ(bar.bottomBar()->elements().size(), 1u);  // the tag element alone
  std::vector<std::optional<KWCommentCreateParams>> sent;
  // The callback writes to a local vector by reference, so the vector has to be declared before it
  // and outlive the send.
  view->setCompletion([&](const std::optional<KWCommentCreateParams>& p) { sent.push_back(p); });
  view->becomeFirstResponder();
  EXPECT_TRUE(view->isFirstResponder());
  // These 25 characters fill the limit exactly and must all be taken.
  ASSERT_TRUE(driver_->typeText(std::string(25, 'x')));
  // The driver's result is left unchecked because this text is meant to be refused; the next check
  // shows that none of the five characters got in.
  driver_->typeText("yyyyy");
  EXPECT_EQ(bar.textView()->attributedText().string(), std::string(25, 'x'));
  EXPECT_EQ(bar.bottomBar()->wordLimit(), 25u);
  bar.contentCreateBottomBarDidTapSend(*bar.bottomBar());
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0]);
  EXPECT_EQ(sent[0]->content, std::string(25, 'x'));
  EXPECT_TRUE(sent[0]->images.empty());
  // One mention at most: the picker is asked for one user.
  view->replyInputBar()->didTapAddTag();
  ASSERT_FALSE(composeContactLimits_.empty());
  EXPECT_EQ(composeContactLimits_.back(), 1);
}

TEST_F(ForumV2ReplyComposerTest, ThePayloadSendsTheTemplateAndUserTagsInTheirKeysStringOrder) {
  KWCommentCreateParams params;
  params.content = "plain";
  params.contentTemplate = "{{1}} {{10}} {{2}}";
  // The keys go in as 2, 10, 1 and must come out as 1, 10, 2. That is neither the order of
  // insertion nor the numeric order 1, 2, 10, so the test tells string order from both.
  for (const char* key : {"2", "10", "1"})
    params.scopes[key] =
        std::make_shared<KWCommentTemplateUser>(key, "user", std::stoull(key), "@u" + std::string(key));
  auto payload = ForumV2ReplyCreateViewController::makeReplyPayload(params);
  // With a template present the payload sends it and drops the plain content.
  EXPECT_EQ(payload.content, "{{1}} {{10}} {{2}}");
  ASSERT_EQ(payload.attachments.size(), 3u);
  std::vector<uint64_t> order;
  for (const auto& a : payload.attachments) order.push_back(a.tagValue()->uid);
  EXPECT_EQ(order, (std::vector<uint64_t>{1, 10, 2}));

  // Without a template the plain content is sent, and without scopes there are no attachments.
  KWCommentCreateParams plain;
  plain.content = "just words";
  auto noScopes = ForumV2ReplyCreateViewController::makeReplyPayload(plain);
  EXPECT_EQ(noScopes.content, "just words");
  EXPECT_TRUE(noScopes.attachments.empty());
  // A scope that is no user: the reply goes without attachments.
  auto other = std::make_shared<KWCommentTemplateScope>();
  other->key = "3";
  other->type = "link";
  // The three user scopes from above are still in params. One scope of another kind is enough to
  // drop them all, not just itself.
  params.scopes["3"] = other;
  EXPECT_TRUE(ForumV2ReplyCreateViewController::makeReplyPayload(params).attachments.empty());
}

TEST_F(ForumV2ReplyComposerTest, TheInputRidesOnTheKeyboardAndFallsToTheBottomEdge) {
  auto answers =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(), 1, 5)));
  ASSERT_TRUE(composer());
  EXPECT_TRUE(composer()->replyInputView()->isFirstResponder());
  const double keyboard = platform::ui::Keyboard::shared().height();
  ASSERT_GT(keyboard, 0);
  EXPECT_EQ(composer()->keyboardHeight(), keyboard);
  // The input's bottom edge meets the keyboard's top. With a keyboard of 216, for example, y would
  // be 667 - 216 - 204 = 247.
  EXPECT_EQ(composer()->replyInputView()->frame(), (platform::ui::Rect{0, 667 - keyboard - 204, 375, 204}));
  picturesOf("forumv2_reply_composer");
  composer()->replyInputView()->resignFirstResponder();
  settle();
  // Hidden while the input is no longer first responder: nothing moves.
  EXPECT_EQ(composer()->keyboardHeight(), keyboard);
  // The focus comes back first, because the composer follows the keyboard only while its input is
  // first responder. Hiding the keyboard now brings the height to 0 and the input down to y = 463.
  composer()->replyInputView()->becomeFirstResponder();
  settle();
  platform::ui::Keyboard::shared().hide();
  settle();
  EXPECT_EQ(composer()->keyboardHeight(), 0);
  EXPECT_EQ(composer()->replyInputView()->frame(), (platform::ui::Rect{0, 667 - 204, 375, 204}));
  EXPECT_TRUE(answers->texts.empty());
}

TEST_F(ForumV2ReplyComposerTest, ADimTapCancelsBeforeSendingButNotWhileTheReplyIsOnItsWay) {
  auto cancelled =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(), 1, 5)));
  ASSERT_TRUE(composer());
  tapDim();
  EXPECT_FALSE(composer());
  // Exactly one error: the cancel reaches the page once.
  ASSERT_EQ(cancelled->errors.size(), 1u);
  EXPECT_EQ(cancelled->errors[0].domain(), kCommonErrorsDomain);
  EXPECT_EQ(cancelled->errors[0].code(), static_cast<int64_t>(CommonErrors::userCancelled));

  // The forum answers late: the dim is tapped while the reply is on its way.
  server().faults().set("POST", "/api/forum/forums/5/threads/1/posts/31/replies",
                        devserver::Fault::delayed(std::chrono::milliseconds(500)));
  auto sent =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(31), 1, 5)));
  typeReply("count me in");
  // The send is made here and not through tapSend(), whose settle would run the loop before
  // isSending() is read.
  auto bar = composer()->replyInputView()->replyInputBar();
  bar->contentCreateBottomBarDidTapSend(*bar->bottomBar());
  ASSERT_TRUE(composer()->isSending());
  EXPECT_TRUE(hasLoadingHUD(*composer()->view()));
  // A point near the top left corner, on the dim and far above the input at the bottom.
  driver_->tap(platform::ui::Point{8, 8});
  // Waits for a text or an error, so a wrong cancel would end the wait at once and fail the count
  // of texts below.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !sent->texts.empty() || !sent->errors.empty();
  }));
  EXPECT_FALSE(composer());
  ASSERT_EQ(sent->texts.size(), 1u);
  const auto result = nlohmann::json::parse(sent->texts[0]);
  EXPECT_EQ(result["status"], "success");
  EXPECT_GT(result["reply_id"].get<uint64_t>(), 0u);
  // One stored reply shows that the tap on the dim neither stopped the request nor caused a second
  // one.
  ASSERT_EQ(api_->replies(31).size(), 1u);
  EXPECT_EQ(api_->replies(31)[0]["content"], "count me in");
}

TEST_F(ForumV2ReplyComposerTest, ReplyIDZeroIsFailedAndARefusedReplyShowsItsErrorAfterClosing) {
  // The request succeeds with status 200, yet an id of 0 means no reply was made. The page hears
  // this as a text with status "failed", not as an error.
  api_->setAnswer("POST", "/posts/32/replies", 200, nlohmann::json{{"reply_id", 0}});
  auto zero =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(32), 1, 5)));
  typeReply("hi");
  tapSend();
  ASSERT_TRUE(runUntil([&] { return !zero->texts.empty(); }));
  EXPECT_EQ(nlohmann::json::parse(zero->texts[0]), (nlohmann::json{{"status", "failed"}, {"reply_id", 0}}));

  api_->setAnswer("POST", "/posts/33/replies", 403, nlohmann::json{{"message", "error_user_no_permission"}});
  auto refused =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(33), 1, 5)));
  typeReply("hi");
  tapSend();
  // Settles on each poll, unlike the wait above, so that the composer's closing and the alert's
  // presentation can run as well.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !refused->errors.empty();
  }));
  // The whole window is searched, because the composer that held the indicator has closed by now.
  EXPECT_FALSE(hasLoadingHUD(*window_));
  auto* alert = presented<KWAlertViewController>();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_forumv2_user_no_permission")));
}

TEST_F(ForumV2ReplyComposerTest, AnEmptySendShowsNoIndicatorAndSendsNothing) {
  auto answers =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(34), 1, 5)));
  ASSERT_TRUE(composer());
  // Default parameters have no content, and std::nullopt stands for no parameters at all. Both
  // must return before the sending state is set.
  composer()->send(KWCommentCreateParams{});
  composer()->send(std::nullopt);
  settle();
  EXPECT_FALSE(composer()->isSending());
  EXPECT_FALSE(hasLoadingHUD(*window_));
  EXPECT_TRUE(api_->replies(34).empty());
  // The page hears nothing, so the composer stays open and the user can still write a reply.
  EXPECT_TRUE(answers->texts.empty() && answers->errors.empty());
}

TEST_F(ForumV2ReplyComposerTest, TheEntryPointIsDeferredAndRefusesGuestsAndRequestsWithoutPostOrIDs) {
  // The returned signal is kept but not subscribed to. Nothing is presented, so the work starts
  // with the subscription and not with the call.
  auto later = replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(), 1, 5));
  settle();
  EXPECT_FALSE(composer());
  struct Case {
    std::optional<KWJSBridgePost> post;
    std::optional<uint64_t> threadID, forumID;
    int64_t code;
  };
  // Each case leaves out one value and keeps the other two. A missing post gives the wrong-param
  // error, a missing thread or forum id the nil-param one.
  const Case cases[] = {
      {std::nullopt, 1, 5, KWErrorUtility::wrongParamError().code()},
      {bridgePost(), std::nullopt, 5, KWErrorUtility::nilParamError().code()},
      {bridgePost(), 1, std::nullopt, KWErrorUtility::nilParamError().code()},
  };
  for (const auto& c : cases) {
    auto answers = answersOf(
        replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(c.post, c.threadID, c.forumID)));
    ASSERT_EQ(answers->errors.size(), 1u);
    EXPECT_EQ(answers->errors[0].code(), c.code);
    EXPECT_FALSE(composer());
  }
  // Fixes the number itself, since the cases above compare the error with its own factory and
  // would not notice a changed code.
  EXPECT_EQ(KWErrorUtility::nilParamError().code(), 7);
  // Signing out comes last so that the cases above fail on their arguments and not on the session.
  // The guest's request is complete for the same reason.
  signIn(0);
  auto guest =
      answersOf(replies_->presentForumV2CreateReplyWithBridgeRequest(replyRequest(bridgePost(), 1, 5)));
  ASSERT_EQ(guest->errors.size(), 1u);
  EXPECT_EQ(guest->errors[0].code(), KWErrorUtility::wrongSessionError().code());
  EXPECT_FALSE(composer());
}

}  // namespace
}  // namespace tolvan::testing
