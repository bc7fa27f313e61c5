// The bridge's flows into the forum editors and dialogs, the comment
// screens, the picture-in-picture window and native alerts.
#include <nlohmann/json.hpp>

#include "forum/KWForumError.h"
#include "media/model/KWVideoLinks.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"
#include "web/bridge/KWJSBridgeAppOperations.h"
#include "web/bridge/KWJSBridgeFlowOperations.h"
#include "web/bridge/KWJSBridgeFlowReply.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "web/bridge/KWJSBridgeUIOperations.h"
#include "web/bridge/KWJSBridgeViewController.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {
namespace {

using Parser = KWDiscoverJSBridgeParser;

// Casts only when the request's own type key equals R's, so the match is exact and a mismatch
// gives null, which lets the if-chain below move on to its next test. The pointer is not an owner:
// it is good only while the caller's request lives, so later callbacks must copy the fields they
// need.
template <class R>
const R* forumRequestAs(const KWDiscoverJSBridgeRequest& request) {
  return request.typeKey() == R::kTypeKey ? static_cast<const R*>(&request) : nullptr;
}

// The end of an editor flow: leaving the older forum's editor is the page's
// cancel, anything else went wrong.
std::string editorFailure(const platform::Error& error) {
  // The older forum's cancel and the newer editor's user-cancelled error
  // both mean the person left the editor.
  if ((error.domain() == kKWForumErrorDomain && error.code() == 4) ||
      (error.domain() == makeError(CommonErrors::userCancelled).domain() &&
       error.code() == static_cast<int64_t>(CommonErrors::userCancelled)))
    return Parser::errorResponseWithType(kKWJSBridgeErrorActionCancelled);
  // Codes count only together with their domain: code 4 of the forum domain is a cancel, while
  // code 4 of an unrelated domain ends up here as "unknown".
  return Parser::errorResponseWithType(kKWJSBridgeErrorUnknown);
}

// Shared by the editor flows whose result carries no data. The Unit argument is there only to fit
// the reply-maker signature.
std::string successReply(const rx::Unit&) {
  return Parser::successResponse();
}

// For flows whose result already is the reply text. The page gets it unchanged, so the flow must
// emit a complete reply.
std::string passedOn(const std::string& text) {
  return text;
}

}  // namespace

// Tests the request against one type after another. True means the request was claimed, even when
// it was answered with an error; false means no type matched and the callback was not touched, so
// another dispatcher may try. It needs flows_ to be set, because it is dereferenced before the
// first test.
bool KWDiscoverJSBridgeManager::dispatchForumFlow(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request,
                                                  const Host& webVC, const Callback& callback) {
  const auto& life = sessionLifetime();
  // Holds the callback by reference, so it may only be called before this method returns. Handlers
  // that run later capture a copy instead.
  const auto unknown = [&callback] { callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); };
  auto& flows = *flows_;

  if (auto* r = forumRequestAs<KWDiscoverJSBridgeForumCreateThreadRequest>(*request)) {
    // The comma form runs the callback first and then returns true: a request with a missing id is
    // answered here and still counts as handled.
    if (!r->forumID) return callback(Parser::paramErrorResponse()), true;
    kwJSBridgeAnswerFlow<uint64_t>(
        flows.navigateToCreateThreadViewControllerWithForumID(*r->forumID, r->sessionKey.value_or("")), life,
        callback,
        [](const uint64_t& threadID) {
          KWDiscoverJSBridgeCreateThreadResponse reply;
          reply.threadID = threadID;
          return Parser::stringFromResponse(reply);
        },
        &editorFailure);
  } else if (auto* r = forumRequestAs<KWDiscoverJSBridgeForumUpdateThreadRequest>(*request)) {
    if (!r->thread) return callback(Parser::paramErrorResponse()), true;
    kwJSBridgeAnswerFlow<rx::Unit>(
        flows.navigateToUpdateThreadViewControllerWithThread(*r->thread, r->sessionKey.value_or("")), life,
        callback, &successReply, &editorFailure);
  } else if (auto* r = forumRequestAs<KWJSBridgeForumV2UpdateThread>(*request)) {
    // The Forum V2 requests go to the flow operations whole, with no check of their fields here.
    kwJSBridgeAnswerFlow<rx::Unit>(flows.navigateToForumV2ThreadUpdateWithBridgeRequest(*r), life, callback,
                                   &successReply, &editorFailure);
  } else if (auto* r = forumRequestAs<KWJSBridgeForumV2CreatePost>(*request)) {
    kwJSBridgeAnswerFlow<KWDiscoverJSBridgeCreatePostResponse>(
        flows.navigateToForumV2PostCreateWithBridgeRequest(*r), life, callback,
        [](const KWDiscoverJSBridgeCreatePostResponse& reply) { return Parser::stringFromResponse(reply); },
        &editorFailure);
  } else if (auto* r = forumRequestAs<KWJSBridgeForumV2UpdatePost>(*request)) {
    kwJSBridgeAnswerFlow<rx::Unit>(flows.navigateToForumV2PostUpdateWithBridgeRequest(*r), life, callback,
                                   &successReply, &editorFailure);
  } else if (auto* r = forumRequestAs<KWJSBridgeForumV2PostActionAlert>(*request)) {
    // No failure mapper is passed for this flow or for the reply flow below, so the default of
    // kwJSBridgeAnswerFlow applies to their errors.
    kwJSBridgeAnswerFlow<std::string>(flows.presentForumV2PostActionsWithBridgeRequest(*r), life, callback,
                                      &passedOn);
  } else if (auto* r = forumRequestAs<KWJSBridgeForumV2CreateReply>(*request)) {
    kwJSBridgeAnswerFlow<std::string>(flows.presentForumV2CreateReplyWithBridgeRequest(*r), life, callback,
                                      &passedOn);
  } else if (forumRequestAs<KWJSBridgeForumV2CreateThread>(*request)) {
    // No screen is fixed for a new Forum V2 thread from a page: the page
    // hears at once that nothing opened.
    unknown();
  } else if (auto* r = forumRequestAs<KWJSBridgeCommentReplyComment>(*request)) {
    // A missing thread id is answered as "unknown" here, not as a parameter error as in the editor
    // flows above.
    if (!r->threadID) return unknown(), true;
    kwJSBridgeAnswerFlow<rx::Unit>(
        flows.navigateToCommentReplyForThreadID(*r->threadID, r->commentID, r->username.value_or("")), life,
        callback, &successReply,
        [](const platform::Error&) { return Parser::errorResponseWithType(kKWJSBridgeErrorUnknown); });
  } else if (auto* r = forumRequestAs<KWJSBridgeOpenWebviewWithCommentList>(*request)) {
    if (!r->url) return unknown(), true;
    auto weak = platform::weakSelf(this);
    // The fields are copied out because r points into the caller's request, which may be gone by
    // the time the screen arrives.
    auto threadID = r->threadID;
    auto shareURL = r->shareURL;
    auto forumID = r->forumID;
    // One flag shared by the value, error and completion handlers below, so that the page gets at
    // most one reply.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, callback](const std::string& text) {
      // After a screen opens, the value handler answers success and take(1) then completes the
      // signal. The completion handler also calls this, and without the check it would send
      // "unknown" after the success.
      if (*answered) return;
      *answered = true;
      // The flag is already set at this point, so a callback that leads back into answer finds it
      // closed.
      callback(text);
    };
    // A navigation that completes without ever giving a screen reaches only the completion
    // handler, which is how the page hears "unknown" in that case.
    flows.navigateToWebViewControllerWithURL(r->url->absoluteString())
        .take(1)
        .subscribe(
            life,
            [weak, answer, answered, threadID, shareURL,
             forumID](const std::shared_ptr<KWJSBridgeViewController>& screen) {
              auto me = weak.lock();
              if (!me) return;
              // Only session type 1 goes on to the comments. This branch sets the flag itself
              // without calling answer, which keeps the completion handler quiet as well.
              if (!me->app_ || me->app_->sessionType() != 1) {
                // A guest signs in first; the page asks again once it reloads.
                *answered = true;
                if (me->ui_) kw_subscribeEmpty(me->ui_->presentLoginViewControllerForGuest());
                return;
              }
              // jsBridgeOperations is a bit mask. The bit must be tested before the comments call,
              // as not every host need offer it.
              if (!screen || (screen->jsBridgeOperations() & KWJSBridgeHostShowCommentsEntryBarAndList) == 0)
                return answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
              screen->showCommentsEntryBarAndListWithThreadID(threadID, shareURL, forumID);
              answer(Parser::successResponse());
            },
            [answer](const platform::Error&) {
              answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
            },
            [answer] { answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); });
  } else if (auto* r = forumRequestAs<KWJSBridgeOpenPIPPlayerComments>(*request)) {
    // The request is claimed without a reply when the host cannot provide its web view, which is
    // needed below to place the window.
    if (!webVC || (webVC->jsBridgeOperations() & KWJSBridgeHostWebViewProvider) == 0) return true;
    auto provider = webVC->jsBridgeWebViewProvider();
    const std::string url = r->videoURL ? r->videoURL->absoluteString() : std::string();
    if (!provider || url.empty()) return true;
    std::optional<KWForumVideo> video;
    // Source type 2 is played as a stream from the url itself, type 1 by the YouTube id found in
    // it. A missing thumbnail does not stop either one.
    if (r->srcType == 2) {
      auto thumb = KWVideoLinks::thumbURLFromTolvanVideoURL(r->videoURL);
      video =
          KWForumVideo::initWithStreamURL(url, thumb ? std::optional(thumb->absoluteString()) : std::nullopt);
    } else if (r->srcType == 1) {
      // A link without a video id names nothing to play.
      if (auto id = KWVideoLinks::youtubeIDFromURL(url)) {
        auto thumb = KWVideoLinks::thumbURLFromYoutubeURL(url);
        video = KWForumVideo::initWithYoutubeIdentifier(
            *id, thumb ? std::optional(thumb->absoluteString()) : std::nullopt);
      }
    }
    // Still empty for any other source type, say 3, and for a type 1 link without an id; both are
    // answered as parameter errors.
    if (!video) return callback(Parser::paramErrorResponse()), true;
    std::optional<std::string> commentObjectID;
    // An empty comment id is treated like an absent one, so the player never receives an empty
    // string as an id.
    if (r->commentObjectID && !r->commentObjectID->empty()) commentObjectID = r->commentObjectID;
    // The trigger rectangle is given relative to the page's view, so that view is needed to turn
    // it into window coordinates.
    const auto rect = flows.rectInWindow(r->triggerRect, provider->jsBridgeView());
    kw_subscribeEmpty(flows.presentPIPForumVideo(*video, r->forumID, commentObjectID, rect));
    // Sent right after the presentation is started, without waiting for its result.
    callback(Parser::successResponse());
  } else if (auto* r = forumRequestAs<KWJSBridgeAlertRequest>(*request)) {
    // A host without a page (the hidden preloader) still shows the alert;
    // its buttons then only close it.
    std::weak_ptr<KWJSBridgeWebViewProvider> provider;
    if (webVC && (webVC->jsBridgeOperations() & KWJSBridgeHostWebViewProvider) != 0)
      provider = webVC->jsBridgeWebViewProvider();
    std::vector<KWAlertButtonInfo> buttons;
    for (const auto& button : r->buttons) {
      const std::string handler = button.handler.value_or("");
      // A button may be tapped long after the request has gone, so the handler name is copied and
      // the page is held weakly. If the page has gone, the tap calls nothing.
      buttons.emplace_back(button.title.value_or(""), [provider, handler] {
        auto page = provider.lock();
        if (page && !handler.empty())
          page->callHandler(handler, nlohmann::json::object(), [](const nlohmann::json&) {});
      });
    }
    // This branch does not use the callback: the page learns of a tap through the handler named by
    // the button.
    flows.presentAlertWithMessage(r->message.value_or(""), std::move(buttons));
  } else {
    // Reached only when no type matched, with nothing sent to the page.
    return false;
  }
  return true;
}

}  // namespace tolvan
