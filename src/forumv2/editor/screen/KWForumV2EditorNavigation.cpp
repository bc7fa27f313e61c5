/*
 * Opens the forum editor for new threads, thread edits, new posts, post edits and quoting posts,
 * and answers with the first thing the editor sends. Each entry point copies what it needs out of
 * its arguments and returns a deferred signal, so neither the request nor the navigation object
 * has to live until the subscription. Once subscribed, it locks the hub, checks the session,
 * builds the logic for the task and hands it to pushEditor, which shows the screen and takes it
 * away again. Thread entries send a guest to the login, while post entries fail with an error.
 */
#include "forumv2/editor/screen/KWForumV2EditorNavigation.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2BridgePayloads.h"
#include "forumv2/editor/ForumV2EditorThreadCreateLogic.h"
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"
#include "forumv2/editor/screen/ForumV2EditorPostCreateFromActionsLogic.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWJSBridgeForumRequests.h"

namespace tolvan {

namespace {

// What the bridge hears of a posted reply: its id and its floor.
KWDiscoverJSBridgeCreatePostResponse forumV2EditorNavigationPostReply(const ForumV2PostCreateResponse& r) {
  KWDiscoverJSBridgeCreatePostResponse reply;
  reply.postID = r.postID;
  reply.floor = r.floor;
  return reply;
}

// The value the hub's session type must equal before an editor opens; isUserSession treats every
// other value as no user.
constexpr int kSessionTypeUser = 1;

// The services are a port looked up on the hub at each use, and both callers check the result for
// null before they use it.
std::shared_ptr<ForumV2EditorServices> servicesOf(KWClientStream& hub) {
  return hub.ports().get<ForumV2EditorServices>();
}

// Pushes an editor on the logic and sends the logic's first outcome, the
// editor popped first while it is still on top.
template <class Logic>
rx::Signal<typename Logic::Sent> pushEditor(KWClientStream& hub, std::shared_ptr<Logic> logic,
                                            std::set<ForumV2AttachmentType> types) {
  using Sent = typename Logic::Sent;
  const auto services = servicesOf(hub);
  // A missing services port and a missing navigation controller end the same way: the nil-result
  // error, with no editor built or pushed.
  auto* nav = services ? services->frontMostNavigationController() : nullptr;
  if (!nav) return rx::Signal<Sent>::error(KWErrorUtility::nilResultError());
  // Taking one value ends the signal after the first outcome, so a logic that sends twice still
  // pops once and answers once.
  auto outcome = rx::toSignal(logic->didSend().producer()).take(1);
  auto screen = ForumV2EditorViewController::create(hub.screenContext(), logic, std::move(types));
  // The closure below lives as long as the outcome signal. A weak pointer keeps it from holding a
  // screen the user has already left; the lock then fails and the value is passed on without a
  // pop.
  std::weak_ptr<ForumV2EditorViewController> weakScreen = screen;
  nav->pushViewController(screen, true);
  // Popping removes whatever is on top, so the editor must be compared with the top screen first.
  // With a stack of list, editor, picker the top is the picker: nothing is popped, and the sent
  // value still reaches the caller.
  return outcome.map([weakScreen](const Sent& sent) {
    if (auto shown = weakScreen.lock())
      if (auto* navigation = shown->navigationController();
          navigation && navigation->topViewController() == shown.get())
        navigation->popViewController(true);
    return sent;
  });
}

// Serves both thread entries, with T as the thread id or as Unit. Unlike pushEditor, it completes
// without a value when there are no services, rather than failing.
template <class T>
rx::Signal<T> guestLogin(KWClientStream& hub) {
  const auto services = servicesOf(hub);
  if (!services) return rx::Signal<T>::empty();
  // The login's value is no outcome of an editor: the caller hears the login ended.
  return services->presentLoginViewControllerForGuest().template flattenMap(
      [](const rx::Unit&) { return rx::Signal<T>::empty(); });
}

// Hands the id through as it is, absent included; the check for a missing id waits until the
// signal runs.
std::optional<uint64_t> unsignedID(const std::optional<uint64_t>& id) {
  return id;
}

}  // namespace

KWForumV2EditorNavigation::KWForumV2EditorNavigation(KWScreenContext context)
    : context_(std::move(context)) {}

// A hub that is already gone counts as no user session.
bool KWForumV2EditorNavigation::isUserSession() const {
  auto hub = context_.lockHub();
  return hub && hub->sessionType() == kSessionTypeUser;
}

rx::Signal<uint64_t> KWForumV2EditorNavigation::navigateToForumV2ThreadCreateEditorWithForumID(
    uint64_t forumID, bool voteOnly) {
  // The closure captures the weak hub instead of this, so a signal that is kept but never
  // subscribed holds neither the hub nor depends on this object.
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  return rx::Signal<uint64_t>::defer([weakHub, forumID, voteOnly]() -> rx::Signal<uint64_t> {
    auto hub = weakHub.lock();
    if (!hub) return rx::Signal<uint64_t>::empty();
    // A temporary navigation on the same hub asks for the session, because this is not captured.
    // The check runs at subscription, so a login made after the signal was created counts.
    if (!KWForumV2EditorNavigation(KWScreenContext::of(weakHub)).isUserSession())
      return guestLogin<uint64_t>(*hub);
    auto logic = std::make_shared<ForumV2EditorThreadCreateLogic>(hub->screenContext(), forumID);
    auto types =
        voteOnly ? std::set<ForumV2AttachmentType>{ForumV2AttachmentType::vote} : defaultAttachmentTypes();
    return pushEditor(*hub, std::move(logic), std::move(types));
  });
}

rx::Signal<rx::Unit> KWForumV2EditorNavigation::navigateToForumV2ThreadUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdateThread& request) {
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  // Absent fields become JSON null and are not refused here: the decoding step below takes all
  // three as JSON, and its result decides whether the request can be used.
  const nlohmann::json forumID = request.forumID ? nlohmann::json(*request.forumID) : nlohmann::json();
  const nlohmann::json threadID = request.threadID ? nlohmann::json(*request.threadID) : nlohmann::json();
  const nlohmann::json payload = request.payload ? *request.payload : nlohmann::json();
  return rx::Signal<rx::Unit>::defer([weakHub, forumID, threadID, payload]() -> rx::Signal<rx::Unit> {
    auto hub = weakHub.lock();
    if (!hub) return rx::Signal<rx::Unit>::empty();
    if (!KWForumV2EditorNavigation(KWScreenContext::of(weakHub)).isUserSession())
      return guestLogin<rx::Unit>(*hub);
    auto update = forumV2ThreadUpdateFromBridge(forumID, threadID, payload);
    if (!update.ok()) return rx::Signal<rx::Unit>::error(update.error());
    // This reference points into the decoded result, which therefore has to stay in scope until
    // the logic's arguments and the attachment types have been taken from it.
    const auto& u = update.value();
    auto logic = std::make_shared<ForumV2EditorThreadUpdateByBridgeLogic>(
        hub->screenContext(), ForumV2EditorThreadUpdateByBridgeLogic::Args{u.forumID, u.threadID, u.payload});
    // The attachment types come from the decoded request here, where the post editors use the
    // default set.
    return pushEditor(*hub, std::move(logic), u.allowedAttachmentTypes).mapToUnit();
  });
}

rx::Signal<KWDiscoverJSBridgeCreatePostResponse>
KWForumV2EditorNavigation::navigateToForumV2PostCreateWithBridgeRequest(
    const KWJSBridgeForumV2CreatePost& request) {
  using Reply = KWDiscoverJSBridgeCreatePostResponse;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  const auto forumID = unsignedID(request.forumID), threadID = unsignedID(request.threadID);
  return rx::Signal<Reply>::defer([weakHub, forumID, threadID]() -> rx::Signal<Reply> {
    auto hub = weakHub.lock();
    // The session is checked before the ids, so a guest whose request also lacks an id hears the
    // wrong-session error.
    if (!hub || !KWForumV2EditorNavigation(KWScreenContext::of(weakHub)).isUserSession())
      return rx::Signal<Reply>::error(KWErrorUtility::wrongSessionError());
    // Both ids are dereferenced just below, so this check has to stay ahead of the logic.
    if (!forumID || !threadID) return rx::Signal<Reply>::error(KWErrorUtility::nilParamError());
    auto logic = std::make_shared<ForumV2EditorPostCreateLogic>(
        hub->screenContext(), ForumV2EditorPostCreateLogic::Args{*forumID, *threadID});
    return pushEditor(*hub, std::move(logic), defaultAttachmentTypes()).map(forumV2EditorNavigationPostReply);
  });
}

rx::Signal<rx::Unit> KWForumV2EditorNavigation::navigateToForumV2PostUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdatePost& request) {
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  const auto forumID = unsignedID(request.forumID), threadID = unsignedID(request.threadID),
             postID = unsignedID(request.postID);
  // An absent payload or reply target becomes an empty object, not null as in the thread update,
  // so the decoder is given an object to read in that case.
  const nlohmann::json payload = request.payload ? *request.payload : nlohmann::json::object();
  const nlohmann::json replyTo = request.replyToPost ? *request.replyToPost : nlohmann::json::object();
  return rx::Signal<rx::Unit>::defer([weakHub, forumID, threadID, postID, payload,
                                      replyTo]() -> rx::Signal<rx::Unit> {
    auto hub = weakHub.lock();
    if (!hub || !KWForumV2EditorNavigation(KWScreenContext::of(weakHub)).isUserSession())
      return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
    // Decoding comes before the id check: a request with a bad payload and no post id reports the
    // decoding error, not the nil-parameter one.
    auto post = forumV2PostPayloadFromBridgeUpdate(payload, replyTo);
    if (!post.ok()) return rx::Signal<rx::Unit>::error(post.error());
    if (!forumID || !threadID || !postID) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    auto logic = std::make_shared<ForumV2EditorPostUpdateLogic>(
        hub->screenContext(), ForumV2EditorPostUpdateLogic::Args{*forumID, *threadID, *postID, post.value()});
    return pushEditor(*hub, std::move(logic), defaultAttachmentTypes()).mapToUnit();
  });
}

rx::Signal<KWDiscoverJSBridgeCreatePostResponse>
KWForumV2EditorNavigation::navigateToForumV2PostCreateQuotingPost(uint64_t forumID, uint64_t threadID,
                                                                  const KWJSBridgePost& post) {
  using Reply = KWDiscoverJSBridgeCreatePostResponse;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  // The quoted post is captured by value, since the caller's reference may have ended by the time
  // of the subscription. The ids are plain numbers here, so no check for absent ones is needed.
  return rx::Signal<Reply>::defer([weakHub, forumID, threadID, post]() -> rx::Signal<Reply> {
    auto hub = weakHub.lock();
    if (!hub || !KWForumV2EditorNavigation(KWScreenContext::of(weakHub)).isUserSession())
      return rx::Signal<Reply>::error(KWErrorUtility::wrongSessionError());
    auto logic = std::make_shared<ForumV2EditorPostCreateFromActionsLogic>(
        hub->screenContext(), ForumV2EditorPostCreateFromActionsLogic::Args{forumID, threadID, post});
    return pushEditor(*hub, std::move(logic), defaultAttachmentTypes()).map(forumV2EditorNavigationPostReply);
  });
}

}  // namespace tolvan
