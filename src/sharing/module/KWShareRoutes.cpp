/*
 * Builds the signals behind the four share routes and registers them. A game item goes through a
 * chat picker, the chosen chat's screen and a confirmation that yields a comment; then the item is
 * sent, and the comment after it. The link and stream sheets go through one presenting helper,
 * while the invite card shows itself. The user may take any time between these steps, so the
 * callbacks keep the hub weakly and lock it again when they run.
 */
#include "sharing/module/KWShareRoutes.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWImageMessageSender.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWStreamShareRoutes.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/KWSharingRoutes.h"
#include "sharing/screens/KWGameInviteSentView.h"
#include "sharing/screens/KWGameShareConfirmAlert.h"
#include "sharing/screens/KWShareViewController.h"
#include "sharing/screens/KWStreamShareViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWChatObjectID.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

UnitSignal sendShareNow(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                        const KWChatObjectID& chat, const std::string& comment);

// The item into the chat (a clan chat's own format for clans), then the
// comment as a text message of its own. A picture goes up to the file server
// signed with the web session key, which is fetched first when the session
// has none yet.
UnitSignal sendShare(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                     const KWChatObjectID& chat, const std::string& comment) {
  const auto& login = hub.manager<KWLoginManager>();
  // The key matters only for an item with a picture while the session has none. Without a login
  // manager the key cannot be fetched, so the item is sent directly and the send itself decides
  // the outcome.
  if (!item->imageToUpload() || !login || login->sessionKey()) return sendShareNow(hub, item, chat, comment);
  std::weak_ptr<KWClientStream> weakHub = hub.shared_from_this();
  return login->requestSessionKeyIfNeeded().take(1).flattenMap(
      [weakHub, item, chat, comment](const std::string&) -> UnitSignal {
        // The hub can go away while the key is being fetched. The locked pointer keeps it alive
        // for the call below, which takes a plain reference.
        auto h = weakHub.lock();
        if (!h) return UnitSignal::error(KWErrorUtility::nilResultError());
        return sendShareNow(*h, item, chat, comment);
      });
}

// Chooses the sender by chat type and returns the signal of the item's send. A missing clan port
// or image sender gives the nil-result error before anything goes out.
UnitSignal sendShareNow(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                        const KWChatObjectID& chat, const std::string& comment) {
  const bool clan = chat.chatType() == KWChatVM::kTypeClan;
  UnitSignal sent;
  if (clan) {
    auto clans = hub.ports().find<KWClanChatForwarding>();
    if (!clans) return UnitSignal::error(KWErrorUtility::nilResultError());
    sent = clans->shareGameItem(*item, chat);
  } else {
    const auto& sender = hub.imageMessageSender();
    if (!sender) return UnitSignal::error(KWErrorUtility::nilResultError());
    sent = sender->shareGameItem(*item, chat);
  }
  std::weak_ptr<KWClientStream> weakHub = hub.shared_from_this();
  // The comment hangs on the item's first value, so it follows the item and is not sent when the
  // item's send fails. The returned signal tells only how the item fared; what sendTextMessage
  // returns is not used.
  return sent.take(1).doNext([weakHub, chat, comment, clan](const rx::Unit&) {
    auto h = weakHub.lock();
    if (!h || comment.empty()) return;
    if (clan) {
      if (auto clans = h->ports().find<KWClanChatForwarding>()) clans->sendTextMessage(comment, chat);
    } else if (const auto& chats = h->manager<KWChatManager>()) {
      chats->sendTextMessage(comment, chat);
    }
  });
}

// Yields true for an item that was sent and false for one that was cancelled or failed. The hub,
// session type and item are checked as soon as the route is called, the UI only on subscription.
rx::Signal<bool> shareGameItem(const std::weak_ptr<KWClientStream>& weak,
                               const std::shared_ptr<KWGameShareItem>& item) {
  auto hub = weak.lock();
  if (!hub || hub->sessionType() != 1 || !item)
    return rx::Signal<bool>::error(KWErrorUtility::wrongResultError());
  return rx::Signal<bool>::create([weak, item](const rx::Subscriber<bool>& subscriber) {
    auto h = weak.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    auto* nav = ui ? ui->frontMostNavigationController() : nullptr;
    // With no navigation controller the picker has nowhere to go. The signal then completes
    // without a value, so a caller must not count on receiving a bool.
    if (!nav) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(h->screenContext());
    // The selection is not cut to one value, so each chat the picker reports runs its own round of
    // opening, confirming and sending, and gives its own bool.
    auto flow = picker->onChatSelect().flattenMap([weak, item](const std::shared_ptr<KWChatVM>& chat) {
      return kwNavigate(weak, kKWChatScreenRoute, {.chat = chat})
          .take(1)
          .flattenMap(
              [weak, item,
               chat](const std::shared_ptr<KWNonSystemMessageViewController>& screen) -> rx::Signal<bool> {
                if (!screen) return rx::Signal<bool>::just(false);
                return kwConfirmGameShare(screen, item)
                    .take(1)
                    .flattenMap([weak, item, chat](const std::string& comment) -> rx::Signal<bool> {
                      auto hub = weak.lock();
                      if (!hub) return rx::Signal<bool>::just(false);
                      // The send's own value is dropped and true follows in its place. An error
                      // skips this step and reaches the handler below, which turns it into false.
                      return sendShare(*hub, item, chat->chatID(), comment).mapToUnit().then([] {
                        return rx::Signal<bool>::just(true);
                      });
                    })
                    // A cancel or a failed send is a share that did not happen.
                    .catchError([](const rx::Error& error) {
                      // A cancel is an ordinary outcome and stays out of the log; other errors are
                      // logged. Either way the error has to become a value here: passed on, it
                      // would end the whole flow, and a later pick in the same picker would do
                      // nothing.
                      if (!error.is(KWErrorUtility::userCancelledError().domain(),
                                    KWErrorUtility::userCancelledError().code()))
                        KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWShareRoutes"),
                                             "selectChatAndShareGameItem:", KWLogLevelError,
                                             "The game share was not sent: %@", error);
                      return rx::Signal<bool>::just(false);
                    });
              });
    });
    // Subscribing comes before the push so that no selection can be missed. The returned
    // disposable lets the caller end the flow.
    auto running = flow.subscribe(subscriber);
    nav->pushViewController(picker, true);
    return running;
  });
}

// A share sheet made by `make`, presented over the front-most screen; the
// signal completes once it has appeared (at once when no screen is in front).
template <typename Make>
rx::Signal<rx::Unit> shareRoutesPresentSheet(const std::weak_ptr<KWClientStream>& weak, Make make) {
  return UnitSignal::create([weak, make](const rx::Subscriber<rx::Unit>& subscriber) {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    auto* front = ui ? ui->frontMostPresentedViewController() : nullptr;
    if (!front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    // The callback gets plain references to the hub and the UI manager, kept alive by the locks
    // above. They hold for this call only, so a sheet factory must not store them.
    auto sheet = make(*hub, *ui);
    // Must be subscribed before presenting, or an appearance reported during the presentation
    // would be lost. Only the first appearance counts, so coming back from a screen above the
    // sheet sends nothing more.
    auto appeared = sheet->viewAppeared().take(1).subscribe(subscriber);
    front->presentViewController(sheet, true);
    return appeared;
  });
}

rx::Signal<rx::Unit> presentLinkShare(const std::weak_ptr<KWClientStream>& weak,
                                      const KWShareLinkParams& params) {
  // An empty address is refused when the route is called, before any screen is looked up.
  if (params.url.empty()) return UnitSignal::error(KWErrorUtility::nilResultError());
  return shareRoutesPresentSheet(weak, [params](KWClientStream& hub, KWUIManager&) {
    return KWShareViewController::create(hub.screenContext(), params.url, params.gameID);
  });
}

rx::Signal<rx::Unit> shareRoutesPresentStreamShare(const std::weak_ptr<KWClientStream>& weak,
                                                   const KWStreamShareParams& params) {
  return shareRoutesPresentSheet(weak, [params](KWClientStream& hub, KWUIManager& ui) {
    auto sheet =
        KWStreamShareViewController::create(hub.screenContext(), params.orientation, params.channelID);
    sheet->setDelegate(params.delegate);
    // The screen to return to is the one on top of the stack at the moment of presenting. Without
    // a navigation controller or a top screen it is left unset and the sheet is still shown.
    if (auto* nav = ui.frontMostNavigationController(); nav && nav->topViewController())
      sheet->setVcToReturnTo(nav->topViewController()->shared());
    return sheet;
  });
}

rx::Signal<bool> showInviteSent(const KWGameInviteSentViewOpts& opts) {
  // The options are copied into the closure because the signal can outlive the caller's reference.
  // The card is made on subscription, so two subscriptions show two cards.
  return rx::Signal<bool>::create([opts](const rx::Subscriber<bool>& subscriber) {
    auto card = KWGameInviteSentView::create(opts);
    card->sizeToFit();
    // Subscribed before the card is shown, so that a quick choice is not lost.
    auto choices = card->completionBackToGame().subscribe(subscriber);
    card->show();
    return choices;
  });
}

}  // namespace

// The handlers copy the weak pointer, so the route table does not keep the hub alive. The invite
// card needs no hub and captures nothing.
void kwAddShareRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub) {
  routes.add(kKWShareGameItemRoute,
             [hub](const KWShareGameItemParams& p) { return shareGameItem(hub, p.item); });
  routes.add(kKWShareLinkRoute, [hub](const KWShareLinkParams& p) { return presentLinkShare(hub, p); });
  routes.add(kKWStreamShareRoute,
             [hub](const KWStreamShareParams& p) { return shareRoutesPresentStreamShare(hub, p); });
  routes.add(kKWInviteSentRoute, [](const KWInviteSentParams& p) { return showInviteSent(p.opts); });
}

}  // namespace tolvan
