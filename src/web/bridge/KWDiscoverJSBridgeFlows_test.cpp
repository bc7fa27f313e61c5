// The bridge's flows of several steps with a scripted stack and session.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/KWChatVM.h"
#include "forum/KWForumError.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ScrollView.h"
#include "rx/Subject.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"
#include "web/bridge/KWJSBridgeFlowOperations.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "web/bridge/KWJSBridgeShareRequests.h"
#include "web/bridge/KWJSBridgeUIOperations.h"
#include "web/bridge/KWJSBridgeViewController.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {
namespace {

using nlohmann::json;
using ChatPtr = KWJSBridgeFlowOperations::ChatPtr;
using ImagePtr = KWJSBridgeFlowOperations::ImagePtr;

// The page's side of a handler call: each call is written down as "handler:data" and answered at
// once with null. Callers must pass a reply, since calling an empty std::function throws.
class FlowsFakeProvider : public KWJSBridgeWebViewProvider {
 public:
  void startTracking(const KWJSBridgeStartTracking&) override {}
  void stopTracking(const KWJSBridgeStopTracking&) override {}
  void callHandler(const std::string& handler, const json& data,
                   std::function<void(const json&)> reply) override {
    calls.push_back(handler + ":" + data.dump());
    reply(json());
  }
  platform::ui::View* jsBridgeView() override { return nullptr; }
  std::vector<std::string> calls;
};

// A page's screen with a scroll view to cut screenshots from, a provider and the comments list.
class FlowsFakeHost : public KWJSBridgeViewController {
 public:
  // The content is 400 high in a 200 high frame and the red view covers all of it, so a cut finds
  // drawn pixels below the visible part too. `operations` is the mask the bridge reads to learn
  // what this page can do; 0 stands for a page that can do none of it.
  explicit FlowsFakeHost(uint32_t operations) : operations_(operations) {
    scroll->setContentSize({200, 400});
    auto red = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 200, 400});
    red->setBackgroundColor(platform::ui::Color::red());
    scroll->addSubview(red);
  }
  uint32_t jsBridgeOperations() const override { return operations_; }
  // A bare pointer: the view belongs to this host and is gone with it.
  platform::ui::ScrollView* scrollViewForScreenshot() override { return scroll.get(); }
  std::shared_ptr<KWJSBridgeWebViewProvider> jsBridgeWebViewProvider() override { return provider; }
  // A missing thread is written as nothing and a missing forum as 0, so thread o7 in forum 2 reads
  // "commentsList:o7:2".
  void showCommentsEntryBarAndListWithThreadID(const std::optional<std::string>& threadID,
                                               const std::optional<platform::URL>&,
                                               std::optional<uint64_t> forumID) override {
    calls.push_back("commentsList:" + threadID.value_or("") + ":" + std::to_string(forumID.value_or(0)));
  }
  // Made by its initialiser, before the constructor body runs, which is why the body can already
  // size and fill it.
  std::shared_ptr<platform::ui::ScrollView> scroll =
      std::make_shared<platform::ui::ScrollView>(platform::ui::Rect{0, 0, 200, 200});
  std::shared_ptr<FlowsFakeProvider> provider = std::make_shared<FlowsFakeProvider>();
  std::vector<std::string> calls;

 private:
  uint32_t operations_;
};

// The stack and the session as a script: each step records what it was
// asked and answers with what the test has put in place (a missing answer
// fails with the nil-result error).
class FlowsScript : public KWJSBridgeFlowOperations {
 public:
  // Common end of nearly all steps. The call is recorded first, so a step that fails still shows
  // in `calls`. An error filed under exactly the same text wins over a prepared value, and with
  // neither the step fails. Recording happens when the method is called, not when its signal is
  // subscribed to.
  template <class T>
  rx::Signal<T> answer(const std::string& call, const std::optional<T>& value) {
    calls.push_back(call);
    if (failures.count(call)) return rx::Signal<T>::error(failures.at(call));
    return value ? rx::Signal<T>::just(*value) : rx::Signal<T>::error(KWErrorUtility::nilResultError());
  }
  rx::Signal<ChatPtr> selectNonSystemChat() override { return answer<ChatPtr>("pickChat", pickedChat); }
  // True and false are both normal answers, the user's yes or no; only an empty `confirmed` makes
  // the step fail.
  rx::Signal<bool> navigateToNonSystemChatAndConfirm(const ChatPtr&) override {
    return answer<bool>("confirm", confirmed);
  }
  // Nothing is recorded for this wait. The subject replays, so once a test has sent the sign-in,
  // flows started later pass straight through.
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return signedIn.signal(); }
  // Answered directly and not recorded, so a buddy check leaves no trace in `calls`.
  bool isBuddy(uint64_t userID) override { return buddies.count(userID) != 0; }
  // Gives the same chat as the picker, but records whom it was asked for, as in "chatWith:20002".
  rx::Signal<ChatPtr> getOrCreatePrivateChatVMWithUser(uint64_t userID) override {
    return answer<ChatPtr>("chatWith:" + std::to_string(userID), pickedChat);
  }
  // Messages go to `sent` and not to `calls`, so a test can check what went out, and in which
  // order, apart from the steps that led there.
  void sendTextMessage(const std::string& text, const ChatPtr&) override { sent.push_back("text:" + text); }
  // A picture is known by its size: a 10 by 20 cut reads "image:10x20", while the fetched test
  // picture reads "image:3x2".
  void sendImage(const ImagePtr& image, const ChatPtr&) override {
    sent.push_back("image:" + std::to_string(int(image->size().width)) + "x" +
                   std::to_string(int(image->size().height)));
  }
  // The starting selection is recorded as the bridge passed it on, after its own reading of the
  // page's list, as in "contacts:3:[7,8]".
  rx::Signal<std::vector<uint64_t>> presentContactSelectWithLimit(int64_t limit,
                                                                  std::vector<uint64_t> initial) override {
    return answer<std::vector<uint64_t>>("contacts:" + std::to_string(limit) + ":" + json(initial).dump(),
                                         contacts);
  }
  // A forced refresh is recorded under another name, so a test can tell that the bridge did not
  // ask for one.
  rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool force) override {
    return answer<std::vector<int64_t>>(force ? "games:force" : "games", games);
  }
  // Succeeds without preparation, so a test that wants a failure must file one. A missing message
  // is written as nothing, which makes the key for user 5 "addBuddy:5:" with the colon at the end.
  rx::Signal<rx::Unit> addBuddy(uint64_t userID, const std::optional<std::string>& message) override {
    return answer<rx::Unit>("addBuddy:" + std::to_string(userID) + ":" + message.value_or(""), rx::Unit());
  }
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelectAndSelectImagesWithOpts(
      const KWCameraImageSelectOpts& opts) override {
    // Only the width of the crop is kept: a limit of 4 with a 300 by 200 crop reads "pick:4:300",
    // and without a crop the entry ends after the limit.
    std::string crop = opts.cropSize ? ":" + std::to_string(int(opts.cropSize->width)) : "";
    return answer<std::vector<KWImageOrAsset>>("pick:" + std::to_string(opts.limit) + crop, picked);
  }
  // Records how many pictures came in; the addresses returned are whatever the test prepared, and
  // their number need not match.
  rx::Signal<std::vector<std::string>> uploadImages(const std::vector<KWImageOrAsset>& images) override {
    return answer<std::vector<std::string>>("upload:" + std::to_string(images.size()), uploads);
  }
  rx::Signal<ImagePtr> downloadImage(const platform::URL& url) override {
    return answer<ImagePtr>("download:" + url.absoluteString(), downloaded);
  }
  bool pushScreenShotShare(const std::vector<ImagePtr>& images, uint32_t gameID) override {
    calls.push_back("screenshotShare:" + std::to_string(images.size()) + ":" + std::to_string(gameID));
    return true;
  }
  // Whether sharing works depends on `fbShares`: a value means shared, empty means failed. The
  // entry holds only the number of pictures.
  rx::Signal<rx::Unit> shareFBImages(const std::vector<std::pair<ImagePtr, std::string>>& images,
                                     platform::ui::ViewController*) override {
    return answer<rx::Unit>("fbImages:" + std::to_string(images.size()), fbShares);
  }
  void showFBShareFailed(KWJSBridgeViewController*) override { calls.push_back("fbFailed"); }
  // The session key is part of the entry, so a request without one is recorded as
  // "createThread:3:", and a failure must be filed under that same text.
  rx::Signal<uint64_t> navigateToCreateThreadViewControllerWithForumID(uint64_t forumID,
                                                                       const std::string& key) override {
    return answer<uint64_t>("createThread:" + std::to_string(forumID) + ":" + key, newThread);
  }
  // The new post is always number 77 on floor 3, so the test can see both numbers arrive in the
  // reply. The entry names the thread, with 0 when there is none.
  rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateWithBridgeRequest(
      const KWJSBridgeForumV2CreatePost& r) override {
    KWDiscoverJSBridgeCreatePostResponse post;
    post.postID = 77;
    post.floor = 3;
    return answer<KWDiscoverJSBridgeCreatePostResponse>(
        "createPost:" + std::to_string(r.threadID.value_or(0)), post);
  }
  // The dialog answers in finished JSON text with its own status, unlike the steps whose values
  // the bridge wraps in a reply.
  rx::Signal<std::string> presentForumV2PostActionsWithBridgeRequest(
      const KWJSBridgeForumV2PostActionAlert&) override {
    return answer<std::string>("postActions",
                               std::string(R"({"status":"success","type":"reply","reply":1})"));
  }
  rx::Signal<rx::Unit> navigateToCommentReplyForThreadID(const std::string& t, uint64_t c,
                                                         const std::string& u) override {
    return answer<rx::Unit>("replyComment:" + t + ":" + std::to_string(c) + ":" + u, rx::Unit());
  }
  rx::Signal<std::shared_ptr<KWJSBridgeViewController>> navigateToWebViewControllerWithURL(
      const std::string& url) override {
    return answer<std::shared_ptr<KWJSBridgeViewController>>("web:" + url, openedPage);
  }
  // Missing parts have marks of their own: forum 0, comments "-". Of the rectangle only x is
  // written down, so "pip:5:-:10" means forum 5, no comments and a left edge at 10. The video
  // itself is kept whole for closer checks.
  rx::Signal<rx::Unit> presentPIPForumVideo(const KWForumVideo& video, std::optional<uint64_t> forumID,
                                            std::optional<std::string> comments,
                                            const platform::ui::Rect& rect) override {
    pip.push_back(video);
    calls.push_back("pip:" + std::to_string(forumID.value_or(0)) + ":" + comments.value_or("-") + ":" +
                    std::to_string(int(rect.origin.x)));
    return rx::Signal<rx::Unit>::just(rx::Unit());
  }
  // The buttons are kept so that a test can tap one later, even after the page has gone.
  bool presentAlertWithMessage(const std::string& message, std::vector<KWAlertButtonInfo> buttons) override {
    calls.push_back("alert:" + message);
    alertButtons = std::move(buttons);
    return true;
  }

  // In this and the other optionals an empty value means that the step fails; the tests use it for
  // a picker that was closed.
  std::optional<ChatPtr> pickedChat;
  std::optional<bool> confirmed;
  std::set<uint64_t> buddies;
  rx::ReplaySubject<rx::Unit> signedIn;
  std::optional<std::vector<uint64_t>> contacts;
  std::optional<std::vector<int64_t>> games;
  std::optional<std::vector<KWImageOrAsset>> picked;
  std::optional<std::vector<std::string>> uploads;
  std::optional<ImagePtr> downloaded;
  std::optional<rx::Unit> fbShares;
  std::optional<uint64_t> newThread;
  std::optional<std::shared_ptr<KWJSBridgeViewController>> openedPage;
  // The key is the full text of the recorded call, arguments included, so one user or thread can
  // fail while others succeed.
  std::map<std::string, platform::Error> failures;
  std::vector<KWForumVideo> pip;
  std::vector<KWAlertButtonInfo> alertButtons;
  std::vector<std::string> calls;
  std::vector<std::string> sent;
};

// Stands for the rest of the app's screens. Each signal completes without a value, and only the
// guest login is counted, because it is the one these flows lead to.
class FlowsGuestLogin : public KWJSBridgeUIOperations {
 public:
  using UnitSignal = rx::Signal<rx::Unit>;
  UnitSignal navigateToWebViewControllerWithURL(const std::string&, bool) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToUserProfileWithUserID(uint64_t) override { return UnitSignal::empty(); }
  UnitSignal navigateToCommentListWithThreadID(const std::string&, std::optional<uint64_t>) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToCommentReplyListWithThreadID(const std::string&, uint64_t) override {
    return UnitSignal::empty();
  }
  UnitSignal presentShareViewControllerWithURL(const std::string&, uint32_t) override {
    return UnitSignal::empty();
  }
  UnitSignal presentLoginViewControllerForGuest() override {
    ++logins;
    return UnitSignal::empty();
  }
  void presentVideoPlayerForJSBridgeReq(const KWDiscoverJSBridgePlayVideoRequest&) override {}
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t) override { return UnitSignal::empty(); }
  UnitSignal presentImageFullScreenWithURL(const std::string&) override { return UnitSignal::empty(); }
  UnitSignal navigateToForumV2UserThreadsWithForumID(uint64_t, const std::optional<KWForumUser>&) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToForumV2UserProfile(uint64_t) override { return UnitSignal::empty(); }
  int logins = 0;
};

// Puts the real bridge between a scripted stack, a scripted session and a picture source without a
// network. A test sends a request as the page would, then compares the replies and the recorded
// steps.
class KWDiscoverJSBridgeFlowsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    // Session 1 is a signed-in user. The tests also use 0 and 2, for which buddy requests are
    // refused; with 2 the comment list page leads to the login.
    app->session = 1;
    app->userID = 10001;
    KWDiscoverJSBridgeManager::Stores stores;
    stores.fetchPicture = [this](const std::string& url,
                                 std::function<void(std::optional<platform::Bytes>)> done) {
      fetched.push_back(url);
      std::optional<platform::Bytes> body;
      // An address with "good" in it yields a real 3 by 2 PNG, so the bridge's own decoding takes
      // part. Any other address yields no body, as a failed download does.
      if (url.find("good") != std::string::npos) {
        auto png = platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::blue(), {3, 2}));
        body = platform::Bytes(png->begin(), png->end());
      }
      // Delivered on a later turn of the main loop, so a flow cannot count on having its picture
      // when the fetch returns. The body is copied into the block because the local one is gone by
      // then.
      platform::dispatchMain([done, body] { done(body); });
    };
    stores.cacheWithDirectory = [this](const std::string& directory) {
      // Caches are put under the test's temporary folder, so nothing is written to the real ones.
      return KWCache::withFullDirectoryPath(tempDir() / directory);
    };
    // The two store functions hold the fixture's `this`, so the bridge must be gone before the
    // fixture is. TearDown drops it first, ahead of the hub.
    bridge = KWManager::make<KWDiscoverJSBridgeManager>(*hub, app, stack, script, std::move(stores));
    // Tests start with a picker that answers; one that wants a closed picker has to reset this.
    script->pickedChat = std::make_shared<KWChatVM>(KWChatObjectID());
  }
  void TearDown() override {
    bridge.reset();
    hub.reset();
    PlatformTest::TearDown();
  }
  std::vector<json> send(const json& request, const KWDiscoverJSBridgeManager::Host& host = nullptr) {
    // Shared with the reply block, because a reply may come long after this function has returned,
    // as when a flow waits for the sign-in. The caller gets a copy of what has arrived so far and
    // does not see later replies.
    auto answers = std::make_shared<std::vector<json>>();
    bridge->handleData(request.dump(), host, nullptr,
                       [answers](const std::string& reply) { answers->push_back(json::parse(reply)); });
    runUntilIdle();
    return *answers;
  }
  // For flows whose pictures are decoded on a background queue.
  std::vector<json> sendAndWait(const json& request, const KWDiscoverJSBridgeManager::Host& host = nullptr) {
    auto answers = std::make_shared<std::vector<json>>();
    bridge->handleData(request.dump(), host, nullptr,
                       [answers](const std::string& reply) { answers->push_back(json::parse(reply)); });
    // Waits for a first reply, which the idle loop alone would miss while a background queue is
    // still decoding. The run after it gives a wrong second reply the chance to show up.
    EXPECT_TRUE(runUntil([&] { return !answers->empty(); })) << request.dump();
    runUntilIdle();
    return *answers;
  }
  static json ok() { return {{"status", "success"}}; }
  // Comparing whole lists checks the number of replies as well: silence or a double answer fails
  // just like a wrong one.
  static std::vector<json> one(const json& reply) { return {reply}; }
  static json failed(const char* type) { return {{"status", "error"}, {"error_type", type}}; }
  // The reply without its description, for comparing error types.
  static std::vector<json> typesOf(std::vector<json> replies) {
    for (auto& r : replies) r.erase("description");
    return replies;
  }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<FlowsScript> script = std::make_shared<FlowsScript>();
  std::shared_ptr<FlowsGuestLogin> stack = std::make_shared<FlowsGuestLogin>();
  std::shared_ptr<KWDiscoverJSBridgeManager> bridge;
  std::shared_ptr<testing::KWJSBridgeTestAppOperations> app =
      std::make_shared<testing::KWJSBridgeTestAppOperations>();
  // Another name for the session inside `app`, which must therefore be declared before it.
  int& sessionType = app->session;
  std::vector<std::string> fetched;
};

TEST_F(KWDiscoverJSBridgeFlowsTest, BuddyChecksAndRequests) {
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. It is listed as a buddy and 1 is
  // not, so the two cases below would come out wrong if the id were ever narrowed.
  script->buddies = {20002, 4294967297ull};
  struct Case {
    int session;
    json request;
    json reply;
  };
  const std::vector<Case> cases = {
      {2, {{"type", "check_buddy"}, {"uid", 20002}}, failed("error_no_session")},
      {0, {{"type", "add_buddy"}, {"uid", 20002}}, failed("error_no_session")},
      {1, {{"type", "check_buddy"}}, failed("error_params")},
      {1, {{"type", "add_buddy"}}, failed("error_params")},
      {1, {{"type", "check_buddy"}, {"uid", 10001}}, {{"status", "success"}, {"result", true}}},
      {1, {{"type", "check_buddy"}, {"uid", 20002}}, {{"status", "success"}, {"result", true}}},
      {1, {{"type", "check_buddy"}, {"uid", 30003}}, {{"status", "success"}, {"result", false}}},
      // Past 32 bits the id is still this user, not another one.
      {1, {{"type", "check_buddy"}, {"uid", 4294967297ull}}, {{"status", "success"}, {"result", true}}},
      {1, {{"type", "check_buddy"}, {"uid", 1}}, {{"status", "success"}, {"result", false}}},
      {1, {{"type", "add_buddy"}, {"uid", 4294967297ull}, {"msg", "hi"}}, ok()},
  };
  for (const auto& c : cases) {
    sessionType = c.session;
    // The user's own id, 10001, answers true although it is not in `buddies`: one counts as one's
    // own buddy.
    EXPECT_EQ(typesOf(send(c.request)), one(c.reply)) << c.request.dump();
  }
  // Of all the cases only the last reached the stack. Requests without a session or without an id
  // were turned away before it.
  EXPECT_EQ(script->calls, std::vector<std::string>{"addBuddy:4294967297:hi"});
  script->failures["addBuddy:5:"] = KWErrorUtility::nilResultError();
  EXPECT_EQ(typesOf(send({{"type", "add_buddy"}, {"uid", 5}})), one(failed("error_unknown")));
}

TEST_F(KWDiscoverJSBridgeFlowsTest, MessageToABuddy) {
  script->buddies = {20002};
  // The mask allows screenshots, which the cases with a position need.
  auto host = std::make_shared<FlowsFakeHost>(KWJSBridgeHostScrollViewForScreenshot);
  // Nothing goes out before the messenger has signed in; then the answer comes.
  auto answers = send({{"type", "send_msg_to_friend"}, {"friend_uid", 20002}, {"text", "hello"}}, host);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(script->sent.empty());
  // Releases the waiting flow. Because the subject replays, the cases below no longer wait at this
  // point.
  script->signedIn.sendNext(rx::Unit());
  runUntilIdle();
  // Only the message is checked: the reply comes after send() has returned its copy.
  EXPECT_EQ(script->sent, std::vector<std::string>{"text:hello"});

  struct Case {
    json request;
    std::vector<std::string> sent;
    json reply;
  };
  const std::vector<Case> cases = {
      {{{"friend_uid", 30003}, {"text", "x"}}, {}, failed("error_not_buddy")},
      // The screenshot wins over the picture address ...
      {{{"friend_uid", 20002},
        {"screenshot_position", "0,0,10,20"},
        {"image_url", "https://cdn.test/good.png"}},
       {"image:10x20"},
       ok()},
      // ... unless its position is not four numbers.
      {{{"friend_uid", 20002},
        {"screenshot_position", "0,0,10"},
        {"image_url", "https://cdn.test/good.png"},
        {"text", "t"}},
       {"image:3x2", "text:t"},
       ok()},
      {{{"friend_uid", 20002}, {"image_url", "http://cdn.test/good.png"}}, {"image:3x2"}, ok()},
      // A picture that does not load stops the flow before the text.
      {{{"friend_uid", 20002}, {"image_url", "https://cdn.test/bad.png"}, {"text", "t"}},
       {},
       failed("error_unknown")},
      {{{"friend_uid", 20002}, {"image_url", "file:///etc/good.png"}, {"text", "t"}},
       {},
       failed("error_unknown")},
      {{{"friend_uid", 20002}, {"text", ""}}, {}, ok()},
  };
  // Each request gets its type here, and `sent` is emptied, so a case is compared with its own
  // messages only. An empty text is sent to no one, yet it still counts as success.
  for (const auto& c : cases) {
    script->sent.clear();
    json request = c.request;
    request["type"] = "send_msg_to_friend";
    EXPECT_EQ(typesOf(sendAndWait(request, host)), one(c.reply)) << request.dump();
    EXPECT_EQ(script->sent, c.sent) << request.dump();
  }
  // Three fetches in all. The screenshot case never asked for its picture address, and the file:
  // address was refused before the fetch, not after it.
  EXPECT_EQ(fetched, (std::vector<std::string>{"https://cdn.test/good.png", "http://cdn.test/good.png",
                                               "https://cdn.test/bad.png"}));
  // The hidden preloader cannot draw its page: nothing is sent.
  script->sent.clear();
  // No operation is offered, so the screenshot fails. The text is held back too, as the picture
  // comes first and its failure ends the flow.
  auto hidden = std::make_shared<FlowsFakeHost>(0);
  EXPECT_EQ(typesOf(send({{"type", "send_msg_to_friend"},
                          {"friend_uid", 20002},
                          {"screenshot_position", "0,0,5,5"},
                          {"text", "t"}},
                         hidden)),
            one(failed("error_unknown")));
  EXPECT_TRUE(script->sent.empty());
}

TEST_F(KWDiscoverJSBridgeFlowsTest, ChatShareSendsOnlyAfterYes) {
  script->confirmed = true;
  EXPECT_EQ(send({{"type", "share_chat_text"}, {"content", "news"}}), one(ok()));
  EXPECT_EQ(script->sent, std::vector<std::string>{"text:news"});
  script->confirmed = false;
  // A no is not an error to the page: it hears success although nothing was sent.
  EXPECT_EQ(send({{"type", "share_chat_text"}, {"content", "again"}}), one(ok()));
  script->pickedChat.reset();  // the picker was closed
  // The closed picker fails its step with an error, and the page still hears success.
  EXPECT_EQ(send({{"type", "share_chat_text"}, {"content", "third"}}), one(ok()));
  EXPECT_EQ(script->sent, std::vector<std::string>{"text:news"});
  // The third request ends at the picker, so no question follows it.
  EXPECT_EQ(script->calls,
            (std::vector<std::string>{"pickChat", "confirm", "pickChat", "confirm", "pickChat"}));
}

TEST_F(KWDiscoverJSBridgeFlowsTest, FacebookAndScreenshotShares) {
  auto host = std::make_shared<FlowsFakeHost>(KWJSBridgeHostScrollViewForScreenshot);
  // The page hears success first; a picture that does not come shows the failure.
  EXPECT_EQ(send({{"type", "share_fb_image"}, {"image_url", "https://cdn.test/a.png"}}, host), one(ok()));
  // `downloaded` is empty at this point, so the download fails and the user sees a failure that
  // the page was not told of.
  EXPECT_EQ(script->calls, (std::vector<std::string>{"download:https://cdn.test/a.png", "fbFailed"}));
  script->calls.clear();
  script->downloaded = platform::ui::Image::solid(platform::ui::Color::red(), {4, 4});
  // With both the picture and the share prepared, the same request goes on to the sharing step and
  // shows no failure.
  script->fbShares = rx::Unit();
  EXPECT_EQ(send({{"type", "share_fb_image"}, {"image_url", "https://cdn.test/a.png"}}, host), one(ok()));
  EXPECT_EQ(script->calls, (std::vector<std::string>{"download:https://cdn.test/a.png", "fbImages:1"}));

  script->calls.clear();
  EXPECT_EQ(send({{"type", "screenshot_facebook"}, {"position", "0,0,50,50"}}, host), one(ok()));
  script->fbShares.reset();
  // Unlike share_fb_image, this request answers after the share, so a failed share reaches the
  // page as an error, in addition to the notice for the user.
  EXPECT_EQ(typesOf(send({{"type", "screenshot_facebook"}, {"position", "0,0,50,50"}}, host)),
            one(failed("error_unknown")));
  EXPECT_EQ(script->calls, (std::vector<std::string>{"fbImages:1", "fbImages:1", "fbFailed"}));
  // A host that cannot give its scroll view has nothing to cut from.
  EXPECT_EQ(typesOf(send({{"type", "screenshot_facebook"}, {"position", "0,0,50,50"}},
                         std::make_shared<FlowsFakeHost>(0))),
            one(failed("error_unknown")));

  script->calls.clear();
  // An empty list and, below, a list in which no picture loads are both parameter errors.
  EXPECT_EQ(typesOf(send({{"type", "screenshot_share"}, {"img_data", json::array()}})),
            one(failed("error_params")));
  EXPECT_EQ(typesOf(sendAndWait({{"type", "screenshot_share"}, {"img_data", {"https://cdn.test/bad.png"}}})),
            one(failed("error_params")));
  // One good picture is enough: the one that fails is left out and the share opens with the
  // remaining one, as "screenshotShare:1:1001" shows.
  EXPECT_EQ(sendAndWait({{"type", "screenshot_share"},
                         {"game_id", 1001},
                         {"img_data", {"https://cdn.test/good.png", "https://cdn.test/bad.png"}}}),
            one(ok()));
  EXPECT_EQ(script->calls, std::vector<std::string>{"screenshotShare:1:1001"});
}

TEST_F(KWDiscoverJSBridgeFlowsTest, PickersGamesAndUploads) {
  // -1 and 5000000000 do not fit an unsigned 32-bit id, whose largest value is 4294967295, and are
  // dropped from the reply; the others keep their order.
  script->games = std::vector<int64_t>{1001, -1, 5000000000, 1002};
  EXPECT_EQ(send({{"type", "user_recent_game_list"}}),
            one({{"status", "success"}, {"app_ids", {1001, 1002}}}));
  script->contacts = std::vector<uint64_t>{7, 8};
  // The starting ids are read leniently: the text "8" counts as 8 and -1 is dropped, so the stack
  // is given [7,8].
  EXPECT_EQ(send({{"type", "contact_select"}, {"limit", 3}, {"initial_uids", {7, "8", -1}}}),
            one({{"status", "success"}, {"selected_uids", {7, 8}}}));
  script->picked = std::vector<KWImageOrAsset>(
      2, KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::red())));
  // The empty entry in the middle stands for a picture without an address. The reply leaves it out
  // instead of passing an empty string to the page.
  script->uploads = std::vector<std::string>{"https://f.test/1.jpg", "", "https://f.test/2.jpg"};
  EXPECT_EQ(send({{"type", "select_upload_images"}}),
            one({{"status", "success"}, {"image_urls", {"https://f.test/1.jpg", "https://f.test/2.jpg"}}}));
  EXPECT_EQ(
      send({{"type", "select_upload_images"}, {"limit", 4}, {"crop_size", {{"width", 300}, {"height", 200}}}})
          .front()["status"],
      "success");
  // A request without a limit asks for one picture, "pick:1". The game list is asked for without
  // force.
  EXPECT_EQ(script->calls, (std::vector<std::string>{"games", "contacts:3:[7,8]", "pick:1", "upload:2",
                                                     "pick:4:300", "upload:2"}));
  // A cancel or a failure of any step answers the unknown error; the games' failure the parameter error.
  script->contacts.reset();
  script->picked.reset();
  script->games.reset();
  EXPECT_EQ(typesOf(send({{"type", "contact_select"}})), one(failed("error_unknown")));
  EXPECT_EQ(typesOf(send({{"type", "select_upload_images"}})), one(failed("error_unknown")));
  EXPECT_EQ(typesOf(send({{"type", "user_recent_game_list"}})), one(failed("error_params")));
}

TEST_F(KWDiscoverJSBridgeFlowsTest, EditorsAndDialogs) {
  script->newThread = 555;
  EXPECT_EQ(send({{"type", "forum_create_thread"}, {"forum_id", 3}, {"session_key", "k"}}),
            one({{"status", "success"}, {"thread_id", 555}}));
  // Filed for the call without a session key, so the successful call above, which ends in "k",
  // would not have matched. Code 4 of the forum's errors reaches the page as a cancel, while code
  // 2 becomes the unknown error.
  script->failures["createThread:3:"] = platform::Error(kKWForumErrorDomain, 4);
  EXPECT_EQ(typesOf(send({{"type", "forum_create_thread"}, {"forum_id", 3}})),
            one(failed("error_action_cancelled")));
  script->failures["createThread:3:"] = platform::Error(kKWForumErrorDomain, 2);
  EXPECT_EQ(typesOf(send({{"type", "forum_create_thread"}, {"forum_id", 3}})), one(failed("error_unknown")));
  // The post number and the floor are the script's fixed 77 and 3, carried through to the page
  // under its own names.
  EXPECT_EQ(send({{"type", "forum_v2_create_post"}, {"forum_id", 3}, {"thread_id", 9}}),
            one({{"status", "success"}, {"post_id", 77}, {"floor", 3}}));
  // The newer editor left with Back is a cancel to the page as well.
  script->failures["createPost:9"] = makeError(CommonErrors::userCancelled);
  EXPECT_EQ(typesOf(send({{"type", "forum_v2_create_post"}, {"forum_id", 3}, {"thread_id", 9}})),
            one(failed("error_action_cancelled")));
  script->failures.erase("createPost:9");
  // The dialog's text goes to the page as it is.
  EXPECT_EQ(send({{"type", "forum_v2_post_action_alert"}, {"forum_id", 3}}),
            one({{"status", "success"}, {"type", "reply"}, {"reply", 1}}));
  EXPECT_EQ(
      send({{"type", "comment_reply_comment"}, {"object_id", "o1"}, {"comment_id", 4}, {"username", "ann"}}),
      one(ok()));
  // What the stack does not offer (the Forum V2 thread editors, reply composer) ends at once.
  for (const char* type :
       {"forum_v2_update_thread", "forum_v2_update_post", "forum_v2_create_reply", "forum_v2_create_thread"})
    EXPECT_EQ(typesOf(send({{"type", type}, {"forum_id", 3}})), one(failed("error_unknown"))) << type;
}

TEST_F(KWDiscoverJSBridgeFlowsTest, CommentListPageForAUserAndAGuest) {
  auto page = std::make_shared<FlowsFakeHost>(KWJSBridgeHostShowCommentsEntryBarAndList);
  // The page the stack will hand back as the newly opened one; the comments list is then shown on
  // that page, not on the one that asked.
  script->openedPage = page;
  const json request = {{"type", "open_webview_with_comment_list"},
                        {"url", "https://p.test/n"},
                        {"object_id", "o7"},
                        {"forum_id", 2}};
  EXPECT_EQ(send(request), one(ok()));
  EXPECT_EQ(page->calls, std::vector<std::string>{"commentsList:o7:2"});
  sessionType = 2;
  // A guest gets the login instead, and the page gets no answer at all, neither success nor error.
  EXPECT_TRUE(send(request).empty());
  EXPECT_EQ(stack->logins, 1);
  // Still the one entry from the signed-in run, so the guest's request did not reach the comments
  // list.
  EXPECT_EQ(page->calls.size(), 1u);
}

TEST_F(KWDiscoverJSBridgeFlowsTest, PictureInPictureVideoPerSourceType) {
  auto host = std::make_shared<FlowsFakeHost>(KWJSBridgeHostWebViewProvider);
  const std::string youtube = "https://www.youtube.com/watch?v=abcdefghijk";
  // The comment id is given but empty, and must be treated as no comments: the script records "-"
  // for it.
  EXPECT_EQ(send({{"type", "open_pip_player_comments"},
                  {"video_url", youtube},
                  {"src_type", "youtube"},
                  {"forum_id", 5},
                  {"comment_object_id", ""},
                  {"trigger_rect", {{"x", 10}, {"y", 20}, {"width", 100}, {"height", 60}}}},
                 host),
            one(ok()));
  // Sent without a forum and without a rectangle, which arrive as 0 and as a left edge of 0:
  // "pip:0:c9:0".
  EXPECT_EQ(send({{"type", "open_pip_player_comments"},
                  {"video_url", "https://v.test/video/a.m3u8"},
                  {"src_type", "tolvan"},
                  {"comment_object_id", "c9"}},
                 host),
            one(ok()));
  ASSERT_EQ(script->pip.size(), 2u);
  EXPECT_EQ(script->pip[0].type, KWForumVideo::kTypeVideoSite);
  // The identifier is the v parameter of the address, and the thumbnail address is built from it.
  EXPECT_EQ(script->pip[0].youtubeIdentifier, "abcdefghijk");
  EXPECT_NE(script->pip[0].thumbURL.value_or("").find("abcdefghijk"), std::string::npos);
  EXPECT_EQ(script->pip[1].type, KWForumVideo::kTypeStream);
  // For the app's own streams the preview address is the video's with "video" replaced by
  // "preview" in its path: /video/a.m3u8 becomes /preview/a.m3u8.
  EXPECT_EQ(script->pip[1].thumbURL, "https://v.test/preview/a.m3u8");
  EXPECT_EQ(script->calls, (std::vector<std::string>{"pip:5:-:10", "pip:0:c9:0"}));

  // An unknown source type is refused even though the address itself would do for a known one.
  EXPECT_EQ(typesOf(send(
                {{"type", "open_pip_player_comments"}, {"video_url", youtube}, {"src_type", "vimeo"}}, host)),
            one(failed("error_params")));
  // The reverse case: a known source type, but an address from which no video identifier can be
  // read.
  EXPECT_EQ(
      typesOf(send(
          {{"type", "open_pip_player_comments"}, {"video_url", "https://v.test/x"}, {"src_type", "youtube"}},
          host)),
      one(failed("error_params")));
  // No provider, or no address: nothing opens and nothing is answered.
  EXPECT_TRUE(send({{"type", "open_pip_player_comments"}, {"video_url", youtube}, {"src_type", "youtube"}},
                   std::make_shared<FlowsFakeHost>(0))
                  .empty());
  EXPECT_TRUE(send({{"type", "open_pip_player_comments"}, {"src_type", "youtube"}}, host).empty());
  // None of the four requests above opened a player.
  EXPECT_EQ(script->pip.size(), 2u);
}

TEST_F(KWDiscoverJSBridgeFlowsTest, AlertButtonsCallThePagesHandlers) {
  auto host = std::make_shared<FlowsFakeHost>(KWJSBridgeHostWebViewProvider);
  // No reply is expected when the alert is shown; the page hears of the choice only through the
  // handler of the button that is tapped.
  EXPECT_TRUE(
      send({{"type", "show_alert"},
            {"message", "Sure?"},
            {"buttons", {{{"title", "No"}, {"handler", "onNo"}}, {{"title", "Yes"}, {"handler", "onYes"}}}}},
           host)
          .empty());
  ASSERT_EQ(script->alertButtons.size(), 2u);
  EXPECT_EQ(script->alertButtons[0].title, "No");
  EXPECT_EQ(script->alertButtons[1].title, "Yes");
  script->alertButtons[1].handler();
  // The tapped button calls its own handler with an empty object, and the other button's handler
  // stays silent.
  EXPECT_EQ(host->provider->calls, std::vector<std::string>{"onYes:{}"});
  // Once the page is gone a tap calls nothing.
  auto button = script->alertButtons[0];
  // Drops the test's last hold on the page while the copied button lives on. The button must not
  // keep the page alive or rely on it being there, so the tap below simply has to return.
  host.reset();
  button.handler();
}

}  // namespace
}  // namespace tolvan
