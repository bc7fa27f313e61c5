/*
 * Turns a share item into one signal by switching on its platform, and fails for a platform the
 * item has no case for. Links and pictures share the chat path: each passes a small function that
 * fills in its own part of the message, and the shared code does the session check, the game
 * lookup, the picker and the card. The navigator is fetched anew for each share and can be null,
 * which each path handles in its own way. A link is copied during the call itself, whereas a
 * picture is saved on subscription.
 */
#include "sharing/KWShareManager.h"

#include "chat/KWGameShareItem.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "sharing/KWFBImageListShareItem.h"
#include "sharing/KWFBLinkShareItem.h"
#include "sharing/KWFBShareManager.h"
#include "sharing/KWUINavShare.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using UnitSignal = rx::Signal<rx::Unit>;

KWShareManager::KWShareManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWShareManager"), hooks_(std::move(hooks)) {}

// Null when no hook was given or the hook has nothing to offer; callers must check.
std::shared_ptr<KWShareNavigator> KWShareManager::navigator() const {
  return hooks_.navigator ? hooks_.navigator() : nullptr;
}

namespace {

// The Facebook share's values end the share: the dialog's answer is one value.
UnitSignal facebookShare(KWClientStream& hub, std::shared_ptr<const KWFBShareItem> item,
                         platform::ui::ViewController* from) {
  // Looked up at each share, so a hub without the Facebook manager gives an error signal here and
  // not a null access.
  const auto& facebook = hub.manager<KWFBShareManager>();
  if (!facebook) return UnitSignal::error(KWErrorUtility::nilResultError());
  return facebook->share(std::move(item), from).take(1).mapToUnit();
}

}  // namespace

UnitSignal KWShareManager::shareURL(const KWShareURLItem& item) {
  auto nav = navigator();
  switch (item.platform()) {
    case KWShareItemPlatformFacebook: {
      auto link = std::make_shared<KWFBLinkShareItem>();
      link->contentURL = item.shareURL();
      return facebookShare(stream(), link, nav ? nav->frontMostPresentedViewController() : nullptr);
    }
    case KWShareItemPlatformChat: {
      // The text is copied because the fill function runs after the game lookup, when the caller's
      // item may be gone.
      const std::string url = item.shareURL();
      return shareToChat(
          item.gameID(),
          [url](KWGameShareItem& share) {
            share.type = KWGameShareItem::URL;
            share.shareURL = url;
          },
          item.onBackAfterInviteSent, item.inviteSentOpts);
    }
    case KWShareItemPlatformCopyLink: {
      // Happens before any subscription: a caller that drops the returned signal has still
      // replaced the pasteboard's text.
      platform::ui::Pasteboard::general().setString(item.shareURL());
      // The HUD is optional. Without a navigator or a front screen the copy still succeeds, with
      // nothing shown.
      if (!item.manuallyShowHUD && nav)
        if (auto* front = nav->frontMostPresentedViewController())
          hudShowSuccessInView(*front, localizedPhraseForKey("ky_link_copied"));
      return UnitSignal::just(rx::Unit());
    }
    // Saving to the album ends here, as a link has no picture to save.
    default:
      return UnitSignal::error(KWErrorUtility::nilResultError());
  }
}

UnitSignal KWShareManager::shareImage(const KWShareImageItem& item) {
  auto nav = navigator();
  switch (item.platform()) {
    case KWShareItemPlatformFacebook: {
      // The single picture travels as a list of one.
      auto list = std::make_shared<KWFBImageListShareItem>();
      list->images = {KWFBImageShareItem::imageShareItemWithImage(item.image(), true)};
      return facebookShare(stream(), list, nav ? nav->frontMostPresentedViewController() : nullptr);
    }
    case KWShareItemPlatformChat: {
      auto image = item.image();
      return shareToChat(
          item.gameID(),
          [image](KWGameShareItem& share) {
            share.type = KWGameShareItem::Image;
            share.image = image;
          },
          item.onBackAfterInviteSent, item.inviteSentOpts);
    }
    case KWShareItemPlatformSaveImage:
      return saveToPhotos(item.image());
    // Copying a link ends here, as a picture item carries no address.
    default:
      return UnitSignal::error(KWErrorUtility::nilResultError());
  }
}

UnitSignal KWShareManager::shareToChat(uint32_t gameID, std::function<void(KWGameShareItem&)> fill,
                                       KWShareOnBackAfterInviteSent onBack,
                                       std::optional<KWGameInviteSentViewOpts> opts) {
  auto nav = navigator();
  // Comes before the lookups below, so a guest gets the login even when the game manager is
  // absent. With no navigator either, the share completes without a value.
  if (stream().sessionType() != KWSessionTypeUser)
    return nav ? nav->presentLoginViewControllerForGuest() : UnitSignal::empty();
  const auto& games = stream().manager<KWGameManager>();
  if (!games || !nav) return UnitSignal::error(KWErrorUtility::nilResultError());
  // Held weakly so that a share still waiting for the game record or the user does not keep the
  // navigator alive; each later step locks it again.
  std::weak_ptr<KWShareNavigator> weakNav = nav;
  return games->updatedGameObjectForGameID(gameID, false)
      .take(1)
      .flattenMap([weakNav, fill](const KWGameManager::GamePtr& game) -> rx::Signal<bool> {
        auto nav = weakNav.lock();
        // A game that is not found, or a navigator that has gone, ends the share without a value
        // and without an error.
        if (!nav || !game) return rx::Signal<bool>::empty();
        auto share = std::make_shared<KWGameShareItem>();
        share->gameId = static_cast<int32_t>(game->gameID);
        // Taken from the game's record, not from the caller, who supplies only the game id.
        share->redirectURI = game->urlScheme();
        share->scene = 0;
        // Runs after the common fields are set and adds the type with its link or picture.
        fill(*share);
        return nav->selectChatAndShareGameItem(share);
      })
      .flattenMap([weakNav, onBack, opts](const bool& sent) -> UnitSignal {
        auto nav = weakNav.lock();
        // An unsent share still gives one value, the same as a sent one without a handler, so the
        // caller cannot tell a cancel from a send by the result. The picker's values are not cut
        // to one: each choice passes through here.
        if (!sent || !onBack || !nav) return UnitSignal::just(rx::Unit());
        return nav->showInviteSentAlertWithOpts(opts.value_or(KWGameInviteSentViewOpts::make()))
            .flattenMap([onBack](const bool& back) { return onBack(back); });
      });
}

UnitSignal KWShareManager::saveToPhotos(std::shared_ptr<platform::ui::Image> image) {
  // The save starts once per subscription, so subscribing twice saves the picture twice. The
  // captured pointer keeps the image alive until then.
  return UnitSignal::create([image](const rx::Subscriber<rx::Unit>& subscriber) {
    platform::photos::PhotoAlbum::savedPhotos().saveImage(image, [subscriber](const auto& error) {
      if (error) {
        subscriber.sendError(*error);
        // An error ends the signal, so no value or completion may follow it.
        return;
      }
      subscriber.sendNext(rx::Unit());
      subscriber.sendCompleted();
    });
    // Nothing to dispose: unsubscribing does not stop a save that has begun.
    return rx::Disposable();
  });
}

}  // namespace tolvan
