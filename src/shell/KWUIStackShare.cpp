// The share navigation every stack offers: the chat picker and the
// confirmation of a game share in the chosen chat, the link share sheet and
// the invite-sent card.
#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWImageMessageSender.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "clans/KWClanChatManager.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/ui/NavigationController.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/screens/KWGameInviteSentView.h"
#include "sharing/screens/KWShareViewController.h"
#include "shell/KWUIStack.h"
#include "store/KWChatObjectID.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Declared ahead because sendShare hands over to it, directly or once the key has arrived.
UnitSignal sendShareNow(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                        const KWChatObjectID& chat, const std::string& comment);

// The item into the chat (a clan chat's own format for clans), then the
// comment as a text message of its own. A picture goes up to the file server
// signed with the web session key, which is fetched first when the session
// has none yet.
UnitSignal sendShare(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                     const KWChatObjectID& chat, const std::string& comment) {
  const auto& login = hub.manager<KWLoginManager>();
  // The detour for the key is taken only with a picture to upload, a login manager to ask and no
  // key yet. Without a login manager the send is tried as it is.
  if (!item->imageToUpload() || !login || login->sessionKey()) return sendShareNow(hub, item, chat, comment);
  std::weak_ptr<KWClientStream> weakHub = hub.shared_from_this();
  // The key's value is ignored here; its arrival is only the signal to go on. If the request
  // fails, its error ends the share and nothing is sent.
  return login->requestSessionKeyIfNeeded().take(1).flattenMap(
      [weakHub, item, chat, comment](const std::string&) -> UnitSignal {
        // The hub may have gone away while the key was being fetched, so it is held weakly and
        // looked up again.
        auto h = weakHub.lock();
        if (!h) return UnitSignal::error(KWErrorUtility::nilResultError());
        return sendShareNow(*h, item, chat, comment);
      });
}

// Chooses the sender by chat type, then chains the comment to the item's success. A missing
// manager is an error at once, before anything is sent.
UnitSignal sendShareNow(KWClientStream& hub, const std::shared_ptr<KWGameShareItem>& item,
                        const KWChatObjectID& chat, const std::string& comment) {
  const bool clan = chat.chatType() == KWChatVM::kTypeClan;
  UnitSignal sent;
  if (clan) {
    const auto& clans = hub.manager<KWClanChatManager>();
    if (!clans) return UnitSignal::error(KWErrorUtility::nilResultError());
    sent = clans->shareGameItem(*item, chat);
  } else {
    const auto& sender = hub.imageMessageSender();
    if (!sender) return UnitSignal::error(KWErrorUtility::nilResultError());
    sent = sender->shareGameItem(*item, chat);
  }
  std::weak_ptr<KWClientStream> weakHub = hub.shared_from_this();
  // Runs on the item's first value, so a comment never goes out for an item that failed, nor ahead
  // of it. The comment's own sending is neither awaited nor reported: the signal speaks for the
  // item alone. take(1) also keeps the comment from being sent twice.
  return sent.take(1).doNext([weakHub, chat, comment, clan](const rx::Unit&) {
    auto h = weakHub.lock();
    if (!h || comment.empty()) return;
    if (clan) {
      if (const auto& clans = h->manager<KWClanChatManager>()) clans->sendTextMessage(comment, chat);
    } else if (const auto& chats = h->manager<KWChatManager>()) {
      chats->sendTextMessage(comment, chat);
    }
  });
}

}  // namespace

rx::Signal<bool> KWUIStack::selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item) {
  // Checked when called, not on subscription, unlike the look-up of the navigation controller
  // below.
  if (!isUserSession() || !item) return rx::Signal<bool>::error(KWErrorUtility::wrongResultError());
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<bool>::create([weak, item](const rx::Subscriber<bool>& subscriber) {
    auto self = weak.lock();
    auto* nav = self ? self->frontMostPresentedNavigationController() : nullptr;
    // With nowhere to push the picker, the signal completes without a value, which callers must
    // keep apart from a false.
    if (!nav) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(self->stream().screenContext());
    // Runs for each chat the picker reports: opens the chat, asks for confirmation there, sends,
    // and yields true or false. Each later step looks the stack up again through the weak pointer,
    // because the user may take any amount of time between them.
    auto flow = picker->onChatSelect().flattenMap([weak, item](const std::shared_ptr<KWChatVM>& chat) {
      auto me = weak.lock();
      if (!me) return rx::Signal<bool>::empty();
      return me->navigateToNonSystemChatScreen(chat).take(1).flattenMap(
          [weak, item,
           chat](const std::shared_ptr<KWNonSystemMessageViewController>& screen) -> rx::Signal<bool> {
            // No chat screen means no place to confirm, so the share counts as not made.
            if (!screen) return rx::Signal<bool>::just(false);
            return screen->showConfirmShareAlertForItem(item)
                .take(1)
                .flattenMap([weak, item, chat](const std::string& comment) -> rx::Signal<bool> {
                  auto stack = weak.lock();
                  if (!stack) return rx::Signal<bool>::just(false);
                  // The values of the send are dropped and true follows its completion, so true
                  // means that the item went through, not just that sending began.
                  return sendShare(stack->stream(), item, chat->chatID(), comment).mapToUnit().then([] {
                    return rx::Signal<bool>::just(true);
                  });
                })
                // A cancel or a failed send is a share that did not happen.
                .catchError([](const rx::Error& error) {
                  // A cancel is the user's choice and stays out of the log; other errors are
                  // logged. Both then become false. Since the error is turned into a value, it
                  // does not end the outer flow, and another chat can still be chosen in the
                  // picker. An error from opening the chat screen itself lies outside this handler
                  // and does reach the subscriber.
                  if (!error.is(KWErrorUtility::userCancelledError().domain(),
                                KWErrorUtility::userCancelledError().code()))
                    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWUIStack"),
                                         "selectChatAndShareGameItem:", KWLogLevelError,
                                         "The game share was not sent: %@", error);
                  return rx::Signal<bool>::just(false);
                });
          });
    });
    // Subscribed before the push, so the flow is already listening when the picker comes up.
    auto running = flow.subscribe(subscriber);
    nav->pushViewController(picker, true);
    return running;
  });
}

rx::Signal<rx::Unit> KWUIStack::presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) {
  // An empty address is an error straight away, whereas having no screen to present from, below,
  // just completes.
  if (url.empty()) return UnitSignal::error(KWErrorUtility::nilResultError());
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return UnitSignal::create([weak, url, gameID](const rx::Subscriber<rx::Unit>& subscriber) {
    auto self = weak.lock();
    auto* front = self ? self->frontMostPresentedViewController() : nullptr;
    if (!front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto sheet = KWShareViewController::create(self->stream().screenContext(), url, gameID);
    // Listens before presenting, so the appearance is not missed. The one value means that the
    // sheet is showing and says nothing about whether a link was shared.
    auto appeared = sheet->viewAppeared().take(1).subscribe(subscriber);
    front->presentViewController(sheet, true);
    return appeared;
  });
}

rx::Signal<bool> KWUIStack::showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts) {
  // The card is built per subscription, so each subscriber gets a card of its own and nothing
  // shows until someone subscribes.
  return rx::Signal<bool>::create([opts](const rx::Subscriber<bool>& subscriber) {
    auto card = KWGameInviteSentView::create(opts);
    // Sized to its content before it is shown.
    card->sizeToFit();
    // Connected before the card shows, so the subscriber is in place for the first choice.
    auto choices = card->completionBackToGame().subscribe(subscriber);
    card->show();
    return choices;
  });
}

}  // namespace tolvan
