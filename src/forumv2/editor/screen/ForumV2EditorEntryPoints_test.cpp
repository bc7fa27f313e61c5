// The ways into the editor: a guest, deferral, the bridge's requests (ids,
// unreadable payloads, a poll thread, a post that quotes), the opener's
// outcome and the quoting post's logic, against the devserver's forum 5.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forumv2/editor/screen/ForumV2EditorPostCreateFromActionsLogic.h"
#include "forumv2/editor/screen/ForumV2EditorPostView.h"
#include "forumv2/editor/screen/ForumV2EditorScreenTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWTextView.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWJSBridgeForumRequests.h"

namespace tolvan::testing {
namespace {

// Keeps the subscriptions a test makes in the fixture, so an observer stays connected while the
// test goes on to tap, type or settle.
class ForumV2EditorEntryPointsTest : public ForumV2EditorScreenTest {
 protected:
  // Subscribing is what starts the request, and settle() then lets the pending work run before the
  // result is read. Values are ignored: an empty optional means that no error came by then, not
  // that the request succeeded.
  template <class T>
  std::optional<platform::Error> errorOf(rx::Signal<T> signal) {
    std::optional<platform::Error> error;
    subscriptions_.push_back(signal.subscribe([](const T&) {}, [&error](const rx::Error& e) { error = e; }));
    settle();
    return error;
  }
  std::vector<rx::Subscription> subscriptions_;
};

TEST_F(ForumV2EditorEntryPointsTest, AGuestGetsTheLoginForAThreadAndTheSessionErrorForAPost) {
  signIn(0);
  // The signal is kept in a variable and left unsubscribed for a moment, so that the next check
  // can show that asking for it prompts no login by itself.
  auto threads = hub_->ports().get<KWForumV2Navigation>()->navigateToForumV2ThreadCreateWithForumID(5);
  EXPECT_EQ(logins_, 0);
  kw_subscribeEmpty(threads);
  KWJSBridgeForumV2UpdateThread update;
  update.forumID = 5;
  update.threadID = 1;
  kw_subscribeEmpty(editors_->navigateToForumV2ThreadUpdateWithBridgeRequest(update));
  // One login from creating a thread and one from the bridge's thread update, each prompted by its
  // subscription.
  EXPECT_EQ(logins_, 2);
  KWJSBridgeForumV2CreatePost create;
  create.forumID = 5;
  create.threadID = 1;
  const auto error = errorOf(editors_->navigateToForumV2PostCreateWithBridgeRequest(create));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), KWErrorUtility::wrongSessionError().code());
  // The one controller is what the stack starts with, so none of the three requests pushed an
  // editor for the guest.
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(ForumV2EditorEntryPointsTest, EachSubscriptionOpensAnEditorAndTheBridgesIDsAreChecked) {
  // The same signal is subscribed to twice. The stack stays at 1 until then and ends at 3, one new
  // editor for each subscription, so callers must not subscribe again just to observe the result.
  auto open = editors_->navigateToForumV2ThreadCreateEditorWithForumID(5, false);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
  kw_subscribeEmpty(open);
  kw_subscribeEmpty(open);
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 3u);

  // The thread ID stays unset. A valid forum ID alone is not enough, and the request ends with the
  // nil parameter error instead of opening an editor.
  KWJSBridgeForumV2CreatePost noThread;
  noThread.forumID = 5;
  auto error = errorOf(editors_->navigateToForumV2PostCreateWithBridgeRequest(noThread));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), KWErrorUtility::nilParamError().code());
  KWJSBridgeForumV2UpdateThread unreadable;
  unreadable.forumID = 5;
  unreadable.threadID = 1;
  // The title is a number where text is expected, so both IDs are good and it is the payload that
  // fails. Just the presence of an error is checked, not its code.
  unreadable.payload = nlohmann::json{{"title", 3}};
  EXPECT_TRUE(errorOf(editors_->navigateToForumV2ThreadUpdateWithBridgeRequest(unreadable)));
  // Still the two editors opened above: a refused request leaves the navigation stack as it was.
  EXPECT_EQ(nav_->viewControllers().size(), 3u);
}

TEST_F(ForumV2EditorEntryPointsTest, AThreadWithAPollIsEditedWithOnlyThePollAllowedAndItsPollKept) {
  KWJSBridgeForumV2UpdateThread update;
  update.forumID = 5;
  update.threadID = 9;
  // The content has no placeholder such as {{0}}, so the poll has no position in the text. That is
  // why it is looked for below among the attachments that are not interleaved.
  update.payload = nlohmann::json{
      {"title", "Which map?"},
      {"content", "Vote below"},
      {"category", 0},
      {"attachments",
       nlohmann::json::array({nlohmann::json{
           {"type", "vote"},
           {"options", nlohmann::json::array({nlohmann::json{{"content", "A"}, {"option_id", 1}},
                                              nlohmann::json{{"content", "B"}, {"option_id", 2}}})},
           {"multiple_choice", false},
           {"valid_period", 86400}}})}};
  kw_subscribeEmpty(editors_->navigateToForumV2ThreadUpdateWithBridgeRequest(update));
  settle();
  ASSERT_TRUE(editor());
  // Two separate rules: vote is the one type this editor accepts, yet the view for it is hidden.
  EXPECT_EQ(editor()->validAttachmentTypes(), (std::set<ForumV2AttachmentType>{ForumV2AttachmentType::vote}));
  EXPECT_TRUE(editor()->shouldHideVoteView());
  EXPECT_EQ(editor()->titleTextField()->text(), "Which map?");
  // The poll is carried, not shown: the payload still holds it.
  ASSERT_EQ(editor()->nonInterleavedAttachments().size(), 1u);
  EXPECT_TRUE(editor()->nonInterleavedAttachments()[0].voteData());
  // Building the payload again shows that the poll survives the round trip through the editor,
  // with both options A and B, although nobody can see it on screen.
  const auto payload = editor()->makeThreadPayload();
  ASSERT_TRUE(payload.ok());
  ASSERT_EQ(payload.value().attachments.size(), 1u);
  ASSERT_TRUE(payload.value().attachments[0].voteData());
  EXPECT_EQ(payload.value().attachments[0].voteData()->options.size(), 2u);
  EXPECT_TRUE(editor()->isSendEnabled());
}

TEST_F(ForumV2EditorEntryPointsTest, APostUpdateWithAnIncompleteQuoteOpensWithoutItAndAnsweredOk) {
  api_->seedThreads(5, 1);
  KWJSBridgeForumV2UpdatePost update;
  update.forumID = 5;
  update.threadID = 1;
  update.postID = 1;
  update.payload = nlohmann::json{{"content", "Edited words"}, {"attachments", nlohmann::json::array()}};
  // The quote has an ID, text, uid and floor but neither the author's name nor avatar. It is
  // dropped, which leaves postView() null, and the edit itself goes on.
  update.replyToPost = nlohmann::json{{"post_id", 3}, {"content", "quoted"}, {"uid", 4}, {"floor", 2}};
  bool done = false;
  subscriptions_.push_back(editors_->navigateToForumV2PostUpdateWithBridgeRequest(update).subscribe(
      [&](const rx::Unit&) { done = true; }, [](const rx::Error&) {}));
  settle();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->mode(), EditorMode::post);
  EXPECT_FALSE(editor()->postView());
  // Opening the editor is not an answer. The signal gives no value while the user is still
  // editing.
  EXPECT_FALSE(done);
}

// However a bridge editor was opened, leaving it with Back answers its
// opener exactly once, with the cancel.
TEST_F(ForumV2EditorEntryPointsTest, EveryBridgeEditorLeftWithBackAnswersOnceWithTheCancel) {
  api_->seedThreads(5, 1);
  KWJSBridgeForumV2UpdateThread thread;
  thread.forumID = 5;
  thread.threadID = 1;
  thread.payload = nlohmann::json{
      {"title", "Thread 1"}, {"content", "words"}, {"attachments", nlohmann::json::array()}, {"category", 0}};
  KWJSBridgeForumV2CreatePost create;
  create.forumID = 5;
  create.threadID = 1;
  KWJSBridgeForumV2UpdatePost post;
  post.forumID = 5;
  post.threadID = 1;
  post.postID = 1;
  post.payload = nlohmann::json{{"content", "Edited words"}, {"attachments", nlohmann::json::array()}};
  // This quote carries the author's name and avatar too, so the fourth flow opens with a complete
  // one.
  KWJSBridgePost quoted;
  quoted.postID = 44;
  quoted.content = "quoted";
  quoted.userName = "Farida";
  quoted.avatar = platform::URL::parse("https://img.tolvan.test/a.png");
  quoted.uid = 8;
  quoted.floor = 3;
  // The flows answer with different value types. Mapping the two that create a post to Unit lets
  // one loop drive all four.
  struct Flow {
    const char* name;
    std::function<rx::Signal<rx::Unit>()> open;
  };
  const std::vector<Flow> flows{
      {"thread update", [&] { return editors_->navigateToForumV2ThreadUpdateWithBridgeRequest(thread); }},
      {"post create",
       [&] { return editors_->navigateToForumV2PostCreateWithBridgeRequest(create).mapToUnit(); }},
      {"post update", [&] { return editors_->navigateToForumV2PostUpdateWithBridgeRequest(post); }},
      {"quoting post",
       [&] { return editors_->navigateToForumV2PostCreateQuotingPost(5, 1, quoted).mapToUnit(); }}};
  // Each pass must end with its editor closed, as editor() would otherwise find the one left by
  // the pass before.
  for (const auto& flow : flows) {
    SCOPED_TRACE(flow.name);
    int values = 0, errors = 0, completions = 0;
    std::optional<platform::Error> error;
    subscriptions_.push_back(flow.open().subscribe([&](const rx::Unit&) { ++values; },
                                                   [&](const rx::Error& e) {
                                                     ++errors;
                                                     error = e;
                                                   },
                                                   [&] { ++completions; }));
    settle();
    auto* screen = editor();
    ASSERT_TRUE(screen);
    // The tap goes to the bar's own back button, so the cancel is tested along the path a user
    // takes. The settle() after it lets the editor close and the answer arrive before the counts
    // are read.
    ASSERT_TRUE(driver_->tap(static_cast<platform::ui::View&>(*screen->navBar()->backBtn())));
    settle();
    EXPECT_FALSE(editor());
    // The sum counts every kind of event, so a value followed by a completion would give 2 and
    // fail. With the error required below, the one result that passes is 0 + 1 + 0.
    EXPECT_EQ(values + errors + completions, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), forumV2EditorCancelledError().domain());
    EXPECT_EQ(error->code(), forumV2EditorCancelledError().code());
  }
}

TEST_F(ForumV2EditorEntryPointsTest, TheQuotingPostShowsItsQuoteAndSendsAsItsChild) {
  api_->seedThreads(5, 1);
  KWJSBridgePost post;
  post.postID = 44;
  // {{0}} names the first attachment, the tag for Aino, and the quote shows it as "@Aino" in that
  // place.
  post.content = "Look at {{0}} here";
  post.attachments =
      nlohmann::json::array({nlohmann::json{{"type", "tag"}, {"uid", 3}, {"display_name", "Aino"}}});
  post.userName = "Farida";
  post.avatar = platform::URL::parse("https://img.tolvan.test/a.png");
  post.uid = 8;
  post.floor = 3;
  std::optional<KWDiscoverJSBridgeCreatePostResponse> created;
  subscriptions_.push_back(editors_->navigateToForumV2PostCreateQuotingPost(5, 1, post)
                               .subscribe([&](const KWDiscoverJSBridgeCreatePostResponse& r) { created = r; },
                                          [](const rx::Error&) {}));
  settle();
  auto* screen = editor();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->postView());
  EXPECT_EQ(screen->postView()->content(), "Look at @Aino here");
  EXPECT_NE(screen->postView()->title().find("Farida"), std::string::npos);
  // 44 is the quoted post's ID; as the first argument it becomes the parent of the new post.
  const auto payload = screen->makePostPayload(44, std::nullopt);
  EXPECT_EQ(payload.value().parentPostID, 44u);
  // The tap comes before the typing so that the text view has the focus when the text arrives.
  ASSERT_TRUE(driver_->tap(*screen->contentTextView()));
  ASSERT_TRUE(driver_->typeText("A quoting reply"));
  settle();
  picturesOf("forumv2_editor_quoting_post");
  screen->send();
  // The response comes back some time after send(), so the queue is settled again and again until
  // the subscriber above has stored it.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return created.has_value();
  }));
  EXPECT_GT(created->postID, 0u);
  EXPECT_FALSE(editor());

  // Without the author's avatar the quote cannot be built: the send ends the outcome.
  post.avatar.reset();
  // The logic is built by hand here, not through the navigation, so that its didSend() outcome can
  // be watched directly. The watch is set before send().
  auto logic = std::make_shared<ForumV2EditorPostCreateFromActionsLogic>(
      hub_->screenContext(), ForumV2EditorPostCreateFromActionsLogic::Args{5, 1, post});
  std::optional<platform::Error> failed;
  auto watch = logic->didSend().observeFailed([&](const platform::Error& e) { failed = e; });
  auto bare = ForumV2EditorViewController::create(hub_->screenContext(), logic, defaultAttachmentTypes());
  nav_->pushViewController(bare, false);
  settle();
  // The quote view exists even without the avatar, but its title is empty. This differs from the
  // post update above, where an incomplete quote gives no view at all.
  EXPECT_FALSE(bare->postView()->title().size());
  bare->send();
  // Nothing is settled between send() and this check, so the failure has to be reported before
  // send() returns.
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code(), makeError(CommonErrors::invalidParams).code());
}

}  // namespace
}  // namespace tolvan::testing
