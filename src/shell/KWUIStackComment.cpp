// The comment navigation of every stack: the comments' feature registers
// the screens as routes; the stack checks the session when subscribed and
// pushes a new screen each time.
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using UnitSignal = rx::Signal<rx::Unit>;

namespace {

// The route's screen pushed when subscribed in a user session; a guest (or
// no session) gets `otherwise` instead.
UnitSignal pushCommentRoute(std::weak_ptr<KWUIStack> weakStack, std::weak_ptr<KWClientStream> hub,
                            const char* route, nlohmann::json params,
                            std::function<UnitSignal(KWUIStack&)> otherwise) {
  // The body runs once per subscription, so the session is judged at that moment and two
  // subscriptions push two screens. The weak captures let a caller hold the signal without keeping
  // the stack or the hub alive.
  return UnitSignal::defer([weakStack, hub, route, params, otherwise]() -> UnitSignal {
    auto stack = weakStack.lock();
    auto h = hub.lock();
    if (!stack || !h) return UnitSignal::empty();
    // Every session type other than user takes this path, before a screen is made.
    if (h->sessionType() != KWSessionTypeUser) return otherwise(*stack);
    auto ui = h->managerUI();
    auto screen = ui ? ui->routes().makeScreen(route, params) : nullptr;
    // `viewAppeared()` belongs to KWViewController, hence the cast; a null screen casts to null
    // and is caught by the same check below.
    auto* base = dynamic_cast<KWViewController*>(screen.get());
    auto* nav = stack->frontMostPresentedNavigationController();
    // The subscriber gets neither a value nor an end here, unlike the empty signal above, which
    // completes.
    if (!base || !nav) return UnitSignal::never();
    auto appeared = base->viewAppeared().take(1).replayLazily();
    // The caller can subscribe only after this returns, by which time the push may already have
    // made the screen appear. Subscribing first and replaying keeps that appearance for it, and
    // `take(1)` completes the signal after the first one.
    appeared.subscribe([](const rx::Unit&) {}).detach();
    nav->pushViewController(screen, true);
    return appeared;
  });
}

// Serves as `otherwise` for the two lists and the notifications, so a guest's subscriber follows
// the login's signal instead of a screen's.
UnitSignal guestLogin(KWUIStack& stack) {
  return stack.presentLoginViewControllerForGuest();
}

}  // namespace

UnitSignal KWUIStack::navigateToCommentListWithThreadID(const std::string& threadID,
                                                        std::optional<uint64_t> forumID) {
  nlohmann::json params = {{"threadID", threadID}};
  // Without a forum the key is left out, not set to null: thread "t1" alone gives {"threadID":
  // "t1"}.
  if (forumID) params["forumID"] = *forumID;
  return pushCommentRoute(weak_from_this(), stream_.weak_from_this(), kCommentListRoute, std::move(params),
                          guestLogin);
}

UnitSignal KWUIStack::navigateToCommentReplyListWithThreadID(const std::string& threadID,
                                                             uint64_t commentID) {
  return pushCommentRoute(weak_from_this(), stream_.weak_from_this(), kCommentReplyListRoute,
                          {{"threadID", threadID}, {"commentID", commentID}}, guestLogin);
}

UnitSignal KWUIStack::navigateToCommentReplyForThreadID(const std::string& threadID, uint64_t commentID,
                                                        const std::string& username) {
  // A guest gets an error here and no login is presented, so the caller has to handle the failure.
  return pushCommentRoute(weak_from_this(), stream_.weak_from_this(), kCommentReplyComposerRoute,
                          {{"threadID", threadID}, {"commentID", commentID}, {"username", username}},
                          [](KWUIStack&) { return UnitSignal::error(KWErrorUtility::wrongSessionError()); });
}

UnitSignal KWUIStack::navigateToCommentNotifWithGameID(std::optional<uint32_t> gameID) {
  // A default-constructed json is null; starting from an object means the route receives {} when
  // no game is given.
  nlohmann::json params = nlohmann::json::object();
  if (gameID) params["gameID"] = *gameID;
  return pushCommentRoute(weak_from_this(), stream_.weak_from_this(), kCommentNotifRoute, std::move(params),
                          guestLogin);
}

UnitSignal KWUIManager::navigateToCommentListWithThreadID(const std::string& threadID,
                                                          std::optional<uint64_t> forumID) {
  // The stack is chosen at the call, not at subscription. A signal held while the manager changes
  // stacks still aims at the earlier one, and completes empty once that one is gone.
  if (const auto& stack = uiStack()) return stack->navigateToCommentListWithThreadID(threadID, forumID);
  logUnhandled("navigateToCommentListWithThreadID:forumID:");
  return UnitSignal::empty();
}

UnitSignal KWUIManager::navigateToCommentReplyListWithThreadID(const std::string& threadID,
                                                               uint64_t commentID) {
  if (const auto& stack = uiStack())
    return stack->navigateToCommentReplyListWithThreadID(threadID, commentID);
  logUnhandled("navigateToCommentReplyListWithThreadID:commentID:");
  // With no stack the call is logged at once, even if nobody subscribes, and the signal completes
  // without a value.
  return UnitSignal::empty();
}

UnitSignal KWUIManager::navigateToCommentReplyForThreadID(const std::string& threadID, uint64_t commentID,
                                                          const std::string& username) {
  if (const auto& stack = uiStack())
    return stack->navigateToCommentReplyForThreadID(threadID, commentID, username);
  logUnhandled("navigateToCommentReplyForThreadID:comment:username:");
  return UnitSignal::empty();
}

UnitSignal KWUIManager::navigateToCommentNotifWithGameID(std::optional<uint32_t> gameID) {
  if (const auto& stack = uiStack()) return stack->navigateToCommentNotifWithGameID(gameID);
  logUnhandled("navigateToCommentNotifWithGameID:");
  return UnitSignal::empty();
}

}  // namespace tolvan
