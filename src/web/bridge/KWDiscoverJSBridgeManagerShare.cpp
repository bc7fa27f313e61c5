// The bridge's flows into chats, contacts, Facebook, games and buddies. Each
// holds the manager weakly, and the page's host weakly, while it runs.
#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "chat/KWChatVM.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "ui/views/KWViewAdditions.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"
#include "web/bridge/KWJSBridgeAppOperations.h"
#include "web/bridge/KWJSBridgeFlowOperations.h"
#include "web/bridge/KWJSBridgeFlowReply.h"
#include "web/bridge/KWJSBridgeShareRequests.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

using Parser = KWDiscoverJSBridgeParser;
using ChatPtr = KWJSBridgeFlowOperations::ChatPtr;
using ImagePtr = KWJSBridgeFlowOperations::ImagePtr;

// Returns a sharing pointer, unlike its forum counterpart, so a flow's lambdas can keep the
// request alive after the dispatch has returned. The type key must match exactly; otherwise the
// result is null.
template <class R>
std::shared_ptr<R> shareRequestAs(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request) {
  return request->typeKey() == R::kTypeKey ? std::static_pointer_cast<R>(request) : nullptr;
}

// Tests one bit of the host's mask and treats a null host as offering nothing. With a mask of
// 0110, asking for 0100 gives true and asking for 1000 gives false.
bool hostOffers(const KWDiscoverJSBridgeManager::Host& host, uint32_t operation) {
  return host && (host->jsBridgeOperations() & operation) != 0;
}

// An absent address and any other scheme, such as file or data, are both refused.
bool isWebAddress(const std::optional<platform::URL>& url) {
  return url && (url->scheme() == "http" || url->scheme() == "https");
}

// The cut-out of the host's scroll view; null when the host offers none or
// nothing can be drawn.
ImagePtr screenshotOfHost(const KWDiscoverJSBridgeManager::Host& host, const platform::ui::Rect& rect) {
  if (!hostOffers(host, KWJSBridgeHostScrollViewForScreenshot)) return nullptr;
  auto* scrollView = host->scrollViewForScreenshot();
  // Offering the operation does not guarantee a view at this moment, so the pointer is checked as
  // well.
  if (!scrollView) return nullptr;
  return kw_screenshotWithFrame(*scrollView, rect);
}

std::string unknownReply() {
  return Parser::errorResponseWithType(kKWJSBridgeErrorUnknown);
}

// A page's user ids: whole numbers (or their texts) that fit 64 bits unsigned; others are left out.
std::vector<uint64_t> userIDsOf(const std::optional<nlohmann::json>& list) {
  std::vector<uint64_t> ids;
  // A missing list or a value that is not an array counts as no ids rather than as an error. For
  // an array such as [12, "34", -5], the result is 12 and 34, in the page's order.
  if (!list || !list->is_array()) return ids;
  for (const auto& item : *list)
    if (auto id = jsonIntegerOrText<uint64_t>(item)) ids.push_back(*id);
  return ids;
}

}  // namespace

// Claims a request by returning true, even when the answer is an error. The chat text, Facebook
// link and Facebook image shares answer success before their flow starts, so a later failure can
// only be shown natively; the other branches answer from their result. flows_ must be set.
bool KWDiscoverJSBridgeManager::dispatchShareFlow(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request,
                                                  const Host& webVC, const Callback& callback) {
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWJSBridgeViewController> weakHost = webVC;
  const auto& life = sessionLifetime();

  if (auto r = shareRequestAs<KWDiscoverJSBridgeShareChatTextRequest>(request)) {
    // The page hears success before the user has picked; nothing more comes.
    callback(Parser::successResponse());
    // The lambdas share ownership of the flow operations, so these outlast the picking and
    // confirming without keeping the manager itself alive.
    auto flows = flows_;
    const std::string text = r->text.value_or("");
    flows->selectNonSystemChat()
        .take(1)
        .flattenMap([flows](const ChatPtr& chat) {
          // A "no" is dropped by the filter, so the chain ends without a chat and nothing is sent.
          // A "yes" is mapped back to the picked chat, which the subscriber needs.
          return flows->navigateToNonSystemChatAndConfirm(chat)
              .take(1)
              .filter([](bool yes) { return yes; })
              .map([chat](bool) { return chat; });
        })
        .subscribe(life, [weak, text](const ChatPtr& chat) {
          if (auto me = weak.lock()) me->flows_->sendTextMessage(text, chat);
        });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeFBShareLinkRequest>(request)) {
    callback(Parser::successResponse());
    auto* fromVC = webVC ? webVC->jsBridgeViewController() : nullptr;
    // Only a failure has a visible effect from here on. In its handler the locked host is a
    // temporary that lives until the end of the call, so the raw pointer stays valid there; it is
    // null once the host has gone.
    flows_->shareFBLink(*r, fromVC)
        .take(1)
        .subscribe(
            life, [](const rx::Unit&) {},
            [weak, weakHost](const platform::Error&) {
              auto me = weak.lock();
              if (me) me->flows_->showFBShareFailed(weakHost.lock().get());
            });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeFBShareImageRequest>(request)) {
    callback(Parser::successResponse());
    auto flows = flows_;
    // An unusable address becomes a failing signal instead of an early return, so it ends in the
    // same failure notice as a download that went wrong.
    auto download = isWebAddress(r->imageURL) ? flows->downloadImage(*r->imageURL)
                                              : rx::Signal<ImagePtr>::error(KWErrorUtility::nilParamError());
    const std::string caption = r->caption.value_or("");
    download.take(1)
        .flattenMap([weak, weakHost, r, caption](const ImagePtr& image) -> rx::Signal<rx::Unit> {
          auto me = weak.lock();
          // A manager that has gone or an empty picture is turned into an error, which ends the
          // chain before anything is shared.
          if (!me || !image) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
          r->image = image;
          // Locked into a local so that the host, and with it the controller taken from it, stays
          // alive during the call. Without a host the share gets a null controller.
          auto host = weakHost.lock();
          return me->flows_->shareFBImages({{image, caption}},
                                           host ? host->jsBridgeViewController() : nullptr);
        })
        .take(1)
        .subscribe(
            life, [](const rx::Unit&) {},
            [weak, weakHost](const platform::Error&) {
              if (auto me = weak.lock()) me->flows_->showFBShareFailed(weakHost.lock().get());
            });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeScreenShotFBShareRequest>(request)) {
    // The picture is taken at once, while the page is still in front, before any share screen
    // opens.
    auto image = screenshotOfHost(webVC, r->rectFromPosition());
    if (!image) return callback(unknownReply()), true;
    // webVC needs no null check here: a picture exists only if the host was there to draw it.
    kwJSBridgeAnswerFlow<rx::Unit>(
        flows_->shareFBImages({{image, ""}}, webVC->jsBridgeViewController()), life, callback,
        [](const rx::Unit&) { return Parser::successResponse(); },
        [weak, weakHost](const platform::Error&) {
          // The page has not been answered yet in this flow, so a failure both shows the native
          // notice and returns the reply text.
          if (auto me = weak.lock()) me->flows_->showFBShareFailed(weakHost.lock().get());
          return unknownReply();
        });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeScreenShotShareRequest>(request)) {
    // The list must already hold its loaded pictures at this point; with none there is nothing to
    // show.
    if (r->imageArr.empty()) return callback(Parser::paramErrorResponse()), true;
    // Success only when the screen could be shown: with no navigation stack
    // in front nothing opens, and the page hears so.
    callback(flows_->pushScreenShotShare(r->imageArr, r->gameID) ? Parser::successResponse()
                                                                 : unknownReply());
  } else if (shareRequestAs<KWDiscoverJSBridgeRecentGamesRequest>(request)) {
    kwJSBridgeAnswerFlow<std::vector<int64_t>>(
        flows_->updatedUserGameIDArrForceUpdate(false), life, callback,
        [](const std::vector<int64_t>& ids) {
          KWDiscoverJSBridgeRecentGamesResponse reply;
          // The reply holds 32-bit ids, so the range is checked before the cast: [-1, 42,
          // 4294967296] becomes [42]. Unchecked, 4294967296 would wrap to 0 and name a different
          // game.
          for (int64_t id : ids)
            if (id >= 0 && id <= std::numeric_limits<uint32_t>::max()) reply.appIDs.push_back(uint32_t(id));
          return Parser::stringFromResponse(reply);
        },
        [](const platform::Error&) { return Parser::paramErrorResponse(); });
  } else if (shareRequestAs<KWDiscoverJSBridgeSendMessageRequest>(request)) {
    sendMessageForRequest(request, webVC, callback);
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeContactSelectRequest>(request)) {
    // The page's limit is unsigned while the flow takes a signed one. A value above
    // 9223372036854775807 is capped there, since a plain cast would make it negative; an absent
    // limit becomes 0.
    const int64_t limit =
        r->limit ? int64_t(std::min<uint64_t>(*r->limit, std::numeric_limits<int64_t>::max())) : 0;
    kwJSBridgeAnswerFlow<std::vector<uint64_t>>(
        flows_->presentContactSelectWithLimit(limit, userIDsOf(r->initialUids)), life, callback,
        [](const std::vector<uint64_t>& ids) {
          KWDiscoverJSBridgeContactSelectResponse reply;
          reply.selectedUids = ids;
          return Parser::stringFromResponse(reply);
        });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeImagesRequest>(request)) {
    KWCameraImageSelectOpts opts;
    // Capped as in the contact selection, but an absent limit means one picture here, not 0.
    opts.limit = r->limit ? int64_t(std::min<uint64_t>(*r->limit, std::numeric_limits<int64_t>::max())) : 1;
    if (r->cropSize) opts.cropSize = platform::ui::Size{r->cropSize->width, r->cropSize->height};
    auto flows = flows_;
    // Two stages in a row: the first selection is taken and handed to the upload, and only the
    // upload's first result reaches the page.
    auto uploaded = flows->presentImageSelectAndSelectImagesWithOpts(opts).take(1).flattenMap(
        [flows](const std::vector<KWImageOrAsset>& images) { return flows->uploadImages(images).take(1); });
    kwJSBridgeAnswerFlow<std::vector<std::string>>(uploaded, life, callback,
                                                   [](const std::vector<std::string>& urls) {
                                                     KWDiscoverJSBridgeSelectUploadImagesResponse reply;
                                                     // Empty addresses are left out, so the reply can
                                                     // hold fewer entries than pictures were picked, and
                                                     // a position in it need not match the position in
                                                     // the selection.
                                                     for (const auto& url : urls)
                                                       if (!url.empty()) reply.imageURLs.push_back(url);
                                                     return Parser::stringFromResponse(reply);
                                                   });
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeCheckBuddyRequest>(request)) {
    // The session is checked before the uid, so a guest who also leaves out the uid hears "no
    // session" and not a parameter error.
    if (!app_ || app_->sessionType() != 1)
      return callback(Parser::errorResponseWithType(kKWJSBridgeErrorNoSession)), true;
    if (!r->uid) return callback(Parser::paramErrorResponse()), true;
    KWDiscoverJSBridgeCheckBuddyResponse reply;
    const uint64_t me = app_ ? app_->currentUserID() : 0;
    // The user's own id counts as a buddy, and the buddy list is then not asked.
    reply.result = *r->uid == me || flows_->isBuddy(*r->uid);
    callback(Parser::stringFromResponse(reply));
  } else if (auto r = shareRequestAs<KWDiscoverJSBridgeAddBuddyRequest>(request)) {
    if (!app_ || app_->sessionType() != 1)
      return callback(Parser::errorResponseWithType(kKWJSBridgeErrorNoSession)), true;
    // Unlike the check above, the answer waits for the add flow to finish; only the missing
    // session and missing uid are answered at once.
    if (!r->uid) return callback(Parser::paramErrorResponse()), true;
    kwJSBridgeAnswerFlow<rx::Unit>(
        flows_->addBuddy(*r->uid, r->msg), life, callback,
        [](const rx::Unit&) { return Parser::successResponse(); },
        [](const platform::Error&) { return unknownReply(); });
  } else {
    return false;
  }
  return true;
}

// Runs as one chain: wait for the login, check the buddy, get the chat, send picture and text,
// then answer. The cast is unchecked, so the caller must have matched the type key first, as
// dispatchShareFlow does. An error at any stage skips the later ones and goes to the answer flow
// at the end.
void KWDiscoverJSBridgeManager::sendMessageForRequest(
    const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC, const Callback& callback) {
  auto r = std::static_pointer_cast<KWDiscoverJSBridgeSendMessageRequest>(request);
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWJSBridgeViewController> weakHost = webVC;
  auto flows = flows_;
  const uint64_t buddy = r->buddyUid;

  // The buddy check sits inside the flattenMap so that it runs only after the login has been
  // signalled, not when the request arrives.
  auto chat = flows->onCurrentUserTCPLogin().take(1).flattenMap([flows, buddy](const rx::Unit&) {
    // A stranger ends the chain with the "not buddy" error before any private chat is created.
    if (!flows->isBuddy(buddy))
      return rx::Signal<ChatPtr>::error(Parser::errorWithType(kKWJSBridgeErrorNotBuddy));
    return flows->getOrCreatePrivateChatVMWithUser(buddy).take(1);
  });
  // The picture first (a screenshot of the page, else a picture of the
  // web), then the text, each a message of its own.
  auto sent = chat.flattenMap([weak, weakHost, r](const ChatPtr& chat) -> rx::Signal<rx::Unit> {
    auto me = weak.lock();
    if (!me || !chat) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
    // The shared last step of all three paths below. Picture and text are each optional, and an
    // empty text is not sent as a message.
    auto sendText = [weak, r, chat](const ImagePtr& image) {
      auto self = weak.lock();
      if (!self) return;
      if (image) self->flows_->sendImage(image, chat);
      if (r->text && !r->text->empty()) self->flows_->sendTextMessage(*r->text, chat);
    };
    const auto rect = bridge_rectFromPosition(r->screenshotPosition.value_or(""));
    // Both conditions are needed: a position that yields an empty rectangle is treated as no
    // screenshot, and the request goes on to the web picture or the text alone.
    if (r->screenshotPosition && !rect.isEmpty()) {
      // A host that cannot draw its page (the hidden preloader) sends
      // nothing rather than the text alone.
      auto image = screenshotOfHost(weakHost.lock(), rect);
      if (!image) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
      sendText(image);
      // The single Unit is what makes the answer flow report success; the messages have been
      // handed over by then.
      return rx::Signal<rx::Unit>::just(rx::Unit());
    }
    if (!r->imageURL) {
      sendText(nullptr);
      return rx::Signal<rx::Unit>::just(rx::Unit());
    }
    const std::string url = r->imageURL->absoluteString();
    // Wraps the loader's callback in a signal, so the chain, and with it the page's answer, waits
    // until the picture has come or failed.
    return rx::Signal<rx::Unit>::create([weak, url, sendText](const rx::Subscriber<rx::Unit>& subscriber) {
      auto self = weak.lock();
      if (!self) {
        subscriber.sendError(KWErrorUtility::nilResultError());
        return rx::Disposable();
      }
      self->imageLoader_.loadPicture(
          url, [subscriber, sendText](std::shared_ptr<const platform::ui::Image> image) {
            // A picture that cannot be loaded fails the whole request: the text is held back too,
            // as with a failed screenshot.
            if (!image) return subscriber.sendError(KWErrorUtility::nilResultError());
            sendText(image);
            // The value must go out before the completion, because the success reply is made from
            // the value.
            subscriber.sendNext(rx::Unit());
            subscriber.sendCompleted();
          });
      return rx::Disposable();
    });
  });
  // No failure mapper is given, so errors from the stages above, "not buddy" among them, are
  // turned into a reply by the default of kwJSBridgeAnswerFlow.
  kwJSBridgeAnswerFlow<rx::Unit>(sent, sessionLifetime(), callback,
                                 [](const rx::Unit&) { return Parser::successResponse(); });
}

}  // namespace tolvan
