/*
 * Turns a page's bridge request into a presented screen, and that screen's outcomes into text for
 * the page. Both public methods return a deferred signal: on subscription it locks the hub, checks
 * the session and the request, builds the screen and passes it to presentForText, which presents
 * it and forwards what it sends. A check that fails becomes the signal's error before any screen
 * is built.
 */
#include "forumv2/reply/KWForumV2ReplyNavigation.h"

#include "forumv2/ForumV2BridgePayloads.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/reply/ForumV2PostActionsViewController.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/ViewController.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWJSBridgeForumRequests.h"

namespace tolvan {

namespace {

constexpr int kSessionTypeUser = 1;

// Presents `screen` over the front-most screen on subscription and sends the
// page's text of each of its outcomes; the screen's failure passes on.
template <class Screen, class Outcome, class ToText>
rx::Signal<std::string> presentForText(KWClientStream& hub, std::shared_ptr<Screen> screen, ToText toText) {
  // The lookup runs when this function is called, which both callers do inside their defer, so the
  // front screen is the one at subscription time. No services port or no screen in front gives the
  // nil-result error.
  auto services = hub.ports().find<ForumV2EditorServices>();
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (!front) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  return rx::Signal<std::string>::create([screen, front, toText](const rx::Subscriber<std::string>& s) {
    // Observing comes before presenting, so an outcome sent during the presentation is not missed.
    // The lambda's copy of the screen keeps it alive until then.
    auto observation = screen->didFinish().observe({[s, toText](const Outcome& outcome) {
                                                      auto text = bridgeResultText(toText(outcome));
                                                      // An outcome that cannot be turned into text fails
                                                      // the page's signal instead of being dropped.
                                                      if (text.ok())
                                                        s.sendNext(text.value());
                                                      else
                                                        s.sendError(text.error());
                                                    },
                                                    [s](const platform::Error& e) { s.sendError(e); },
                                                    [s] { s.sendCompleted(); },
                                                    {}});
    front->presentViewController(screen, true);
    // Only the observation is handed back, so ending the subscription stops the forwarding but
    // dismisses nothing.
    return observation.release();
  });
}

}  // namespace

KWForumV2ReplyNavigation::KWForumV2ReplyNavigation(std::weak_ptr<KWClientStream> hub)
    : hub_(std::move(hub)) {}

rx::Signal<std::string> KWForumV2ReplyNavigation::presentForumV2PostActionsWithBridgeRequest(
    const KWJSBridgeForumV2PostActionAlert& request) {
  // The lambda captures the weak hub and a copy of the request, not this object or the caller's
  // reference, so the signal may be subscribed to after both are gone.
  std::weak_ptr<KWClientStream> weakHub = hub_;
  return rx::Signal<std::string>::defer([weakHub, request]() -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    // A released hub and a session of another type give the same error. Testing inside the defer
    // means the session at subscription counts, not the one at the call.
    if (!hub || hub->sessionType() != kSessionTypeUser)
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    auto dialog = ForumV2PostActionsViewController::create(hub->screenContext(), request);
    return presentForText<ForumV2PostActionsViewController, PostActionsResult>(
        *hub, dialog, [](const PostActionsResult& result) { return result; });
  });
}

rx::Signal<std::string> KWForumV2ReplyNavigation::presentForumV2CreateReplyWithBridgeRequest(
    const KWJSBridgeForumV2CreateReply& request) {
  std::weak_ptr<KWClientStream> weakHub = hub_;
  return rx::Signal<std::string>::defer([weakHub, request]() -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    if (!hub || hub->sessionType() != kSessionTypeUser)
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    // A missing post is tested first, so a request lacking both post and ids reports the wrong
    // parameter.
    if (!request.post) return rx::Signal<std::string>::error(KWErrorUtility::wrongParamError());
    // The ids are decoded as unsigned 64-bit numbers or not at all.
    if (!request.threadID || !request.forumID)
      return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    // The three dereferences rely on the checks above. Those test presence, not value, so an id of
    // 0 gets through.
    auto composer = ForumV2ReplyCreateViewController::create(hub->screenContext(), *request.post,
                                                             *request.threadID, *request.forumID);
    return presentForText<ForumV2ReplyCreateViewController, ForumV2ReplyCreateResponse>(
        *hub, composer, [](const ForumV2ReplyCreateResponse& reply) { return makeCreateReplyResult(reply); });
  });
}

}  // namespace tolvan
