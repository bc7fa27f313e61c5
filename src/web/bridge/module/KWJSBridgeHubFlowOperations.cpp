/*
 * Carries out the bridge's longer flows by handing each to a manager, a port or a screen reached
 * through a weakly held hub. The chat picker and the web view opening look the hub up on
 * subscription, while the other signal methods do so when called. A missing part becomes an error
 * signal, a false or no action. Results of some methods feed others: a chat from
 * selectNonSystemChat or getOrCreatePrivateChatVMWithUser can go to sendTextMessage and sendImage,
 * and a picture from downloadImage to sendImage or a share.
 */
#include "web/bridge/module/KWJSBridgeHubFlowOperations.h"

#include <set>

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWImageMessageSender.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "contacts/KWBuddyManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/screens/KWMediaRoutes.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWChatCreation.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "ports/KWWebRoutes.h"
#include "sharing/KWFBImageListShareItem.h"
#include "sharing/KWFBImageShareItem.h"
#include "sharing/KWFBLinkShareItem.h"
#include "sharing/KWFBShareManager.h"
#include "sharing/screens/ScreenShotShareViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWJSBridgeForumV2Editing.h"
#include "web/bridge/KWJSBridgeForumV2Replies.h"
#include "web/bridge/KWJSBridgeShareRequests.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

using ChatPtr = KWJSBridgeFlowOperations::ChatPtr;
using ImagePtr = KWJSBridgeFlowOperations::ImagePtr;

// The common answer when the hub or the part a flow needs is absent. It fails instead of
// completing empty, so a subscriber can tell it from a flow that ended without a value. T cannot
// be deduced, so callers name it.
template <class T>
rx::Signal<T> unavailable() {
  return rx::Signal<T>::error(KWErrorUtility::nilResultError());
}

// The share screens and senders take pictures they may hand on but never draw into.
std::shared_ptr<platform::ui::Image> shareable(const ImagePtr& image) {
  // Only the const is dropped: the result shares ownership of the same picture, with no copy made,
  // and a null stays null.
  return std::const_pointer_cast<platform::ui::Image>(image);
}

}  // namespace

// Shows the chat picker on the front-most presented navigation controller and passes the picker's
// chat signal on to the subscriber. Each subscription pushes a picker of its own.
rx::Signal<ChatPtr> KWJSBridgeHubFlowOperations::selectNonSystemChat() {
  // The signal may be kept for long, so it holds the hub weakly and does not prolong its life.
  std::weak_ptr<KWClientStream> weak = hub_;
  return rx::Signal<ChatPtr>::create([weak](const rx::Subscriber<ChatPtr>& subscriber) {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    const auto& stack = ui ? ui->uiStack() : nullptr;
    auto* nav = stack ? stack->frontMostPresentedNavigationController() : nullptr;
    // A non-null nav already proves that the hub is alive, so the session type can be read without
    // another check. Any session type but 1 gets the error and no picker.
    if (!nav || hub->sessionType() != 1) {
      subscriber.sendError(KWErrorUtility::wrongSessionError());
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(hub->screenContext());
    // Subscribed before the push, so a choice cannot come before there is a listener. The
    // subscription is returned so that disposing the outer signal also ends this one.
    auto running = picker->onChatSelect().subscribe(subscriber);
    nav->pushViewController(picker, true);
    return running;
  });
}

// Opens the chat's screen, then asks for confirmation on it; the bool is the value of that
// screen's confirm alert. It takes a chat such as selectNonSystemChat yields, and a null chat
// fails at once.
rx::Signal<bool> KWJSBridgeHubFlowOperations::navigateToNonSystemChatAndConfirm(const ChatPtr& chat) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui || !chat) return unavailable<bool>();
  // Only the first screen the route yields counts, so a single confirm alert is asked for.
  return ui->navigate(kKWChatScreenRoute, {.chat = chat})
      .take(1)
      .flattenMap([](const std::shared_ptr<KWNonSystemMessageViewController>& screen) -> rx::Signal<bool> {
        auto* nav = screen ? screen->navigationController() : nullptr;
        // The alert belongs on a visible chat. If the screen is null, sits in no navigation
        // controller or has another screen above it, the flow fails instead of asking where the
        // person cannot see it.
        if (!nav || nav->topViewController() != screen.get())
          return rx::Signal<bool>::error(
              KWErrorUtility::nilResultErrorWithDescription("msgVC is not top of stack"));
        return screen->showConfirmAlert();
      });
}

// Without a hub or login manager this reports a wrong session, not the nil result most of the
// other methods use.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::onCurrentUserTCPLogin() {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWLoginManager>())
    return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
  return hub->manager<KWLoginManager>()->onCurrentUserTCPLogin();
}

// An unknown user, or a hub that is gone, counts as not a buddy; the answer comes from the user
// record at hand, with no signal to wait for.
bool KWJSBridgeHubFlowOperations::isBuddy(uint64_t userID) {
  auto hub = hub_.lock();
  auto users = hub ? hub->manager<KWUserManager>() : nullptr;
  auto user = users ? users->userVMForUserID(userID) : nullptr;
  return user && user->isBuddy;
}

// A private chat is a chat whose set of other users holds just this one id, so the general chat
// creation port serves here. The port is optional and its absence gives the error signal.
rx::Signal<ChatPtr> KWJSBridgeHubFlowOperations::getOrCreatePrivateChatVMWithUser(uint64_t userID) {
  auto hub = hub_.lock();
  auto opener = hub ? hub->ports().find<KWChatCreation>() : nullptr;
  if (!opener) return unavailable<ChatPtr>();
  return opener->getOrCreateChatVMWithUserIDSet(std::set<uint64_t>{userID});
}

// There is no result to report: without a hub, a chat manager or a chat the text is dropped
// silently. The chat is passed on by its id, not as an object.
void KWJSBridgeHubFlowOperations::sendTextMessage(const std::string& text, const ChatPtr& chat) {
  auto hub = hub_.lock();
  if (hub && hub->manager<KWChatManager>() && chat)
    hub->manager<KWChatManager>()->sendTextMessage(text, chat->chatID());
}

// Like sendTextMessage, this does nothing when a part is missing, and a null picture is dropped
// too. A picture from downloadImage can be passed as it is.
void KWJSBridgeHubFlowOperations::sendImage(const ImagePtr& image, const ChatPtr& chat) {
  auto hub = hub_.lock();
  if (hub && hub->imageMessageSender() && chat && image)
    hub->imageMessageSender()->sendImage(shareable(image), chat->chatID());
}

// The signal yields the ids chosen on the contact screen. The limit goes to the route as given, so
// its meaning, including that of zero or a negative number, is the screen's to decide.
rx::Signal<std::vector<uint64_t>> KWJSBridgeHubFlowOperations::presentContactSelectWithLimit(
    int64_t limit, std::vector<uint64_t> initialUids) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return unavailable<std::vector<uint64_t>>();
  return ui->navigate(kKWContactSelectRoute, {.limit = limit, .initialUids = std::move(initialUids)});
}

rx::Signal<std::vector<int64_t>> KWJSBridgeHubFlowOperations::updatedUserGameIDArrForceUpdate(
    bool forceUpdate) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWGameManager>()) return unavailable<std::vector<int64_t>>();
  return hub->manager<KWGameManager>()->updatedUserGameIDArrForceUpdate(forceUpdate);
}

// The buddy manager's own result is dropped; the caller learns only that the request succeeded or
// failed. An absent message is passed on as absent, not as an empty text.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::addBuddy(uint64_t userID,
                                                           const std::optional<std::string>& message) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWBuddyManager>()) return unavailable<rx::Unit>();
  return hub->manager<KWBuddyManager>()->addBuddy(userID, message).mapToUnit();
}

// The picked items have the type uploadImages takes, so a caller can chain the two without
// converting them.
rx::Signal<std::vector<KWImageOrAsset>>
KWJSBridgeHubFlowOperations::presentImageSelectAndSelectImagesWithOpts(const KWCameraImageSelectOpts& opts) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return unavailable<std::vector<KWImageOrAsset>>();
  return ui->navigate(kKWImagePickerRoute, {.opts = opts});
}

rx::Signal<std::vector<std::string>> KWJSBridgeHubFlowOperations::uploadImages(
    const std::vector<KWImageOrAsset>& images) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWFileClientManager>()) return unavailable<std::vector<std::string>>();
  return hub->manager<KWFileClientManager>()->uploadImages(images);
}

// The image manager's result is turned into the bridge's ImagePtr, through which the picture can
// be read but not changed; shareable undoes this for the senders and share screens.
rx::Signal<ImagePtr> KWJSBridgeHubFlowOperations::downloadImage(const platform::URL& url) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWImageManager>()) return unavailable<ImagePtr>();
  return hub->manager<KWImageManager>()
      ->rac_sd_downloadImage(url.absoluteString())
      .map([](const auto& image) { return ImagePtr(image); });
}

// True means that the share screen was pushed, not that anything was shared. With no navigation
// controller or no pictures nothing is shown and the result is false.
bool KWJSBridgeHubFlowOperations::pushScreenShotShare(const std::vector<ImagePtr>& images, uint32_t gameID) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  auto* nav = ui ? ui->frontMostNavigationController() : nullptr;
  if (!nav || images.empty()) return false;
  std::vector<std::shared_ptr<platform::ui::Image>> pictures;
  // The pictures keep the caller's order, and a null entry would be kept as null.
  for (const auto& image : images) pictures.push_back(shareable(image));
  nav->pushViewController(
      ScreenShotShareViewController::create(hub->screenContext(), std::move(pictures), gameID), true);
  return true;
}

// Copies the request into a share item before returning, so the request need not outlive the call.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::shareFBLink(
    const KWDiscoverJSBridgeFBShareLinkRequest& request, platform::ui::ViewController* fromVC) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWFBShareManager>()) return unavailable<rx::Unit>();
  auto item = std::make_shared<KWFBLinkShareItem>();
  // The share item has plain strings, so absent fields become empty ones. A request with only a
  // "link" gives that address and an empty title, description and picture address.
  item->contentURL = request.linkURL ? request.linkURL->absoluteString() : "";
  item->contentTitle = request.title.value_or("");
  item->contentDescription = request.desc.value_or("");
  item->imageURL = request.thumbURL ? request.thumbURL->absoluteString() : "";
  return hub->manager<KWFBShareManager>()->share(item, fromVC).mapToUnit();
}

// All the pictures go out in one share: two pairs make one list item with two entries, in the same
// order, each with its own caption.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::shareFBImages(
    const std::vector<std::pair<ImagePtr, std::string>>& images, platform::ui::ViewController* fromVC) {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWFBShareManager>()) return unavailable<rx::Unit>();
  auto list = std::make_shared<KWFBImageListShareItem>();
  for (const auto& [image, caption] : images)
    list->images.push_back(KWFBImageShareItem::imageShareItemWithImage(shareable(image), caption, false));
  return hub->manager<KWFBShareManager>()->share(list, fromVC).mapToUnit();
}

// A null host, or one that is no screen, has nowhere to show the message, so the failure passes
// without notice. The host is used only during the call.
void KWJSBridgeHubFlowOperations::showFBShareFailed(KWJSBridgeViewController* host) {
  if (auto* screen = host ? host->jsBridgeViewController() : nullptr)
    hudShowErrorInView(*screen, localizedPhraseForKey("ky_qrcode_fb_share_fail"));
}

// The forum screens are reached through a port, which may not be registered, so it is tested with
// has before get is used. The signal's number comes from the port unchanged.
rx::Signal<uint64_t> KWJSBridgeHubFlowOperations::navigateToCreateThreadViewControllerWithForumID(
    uint64_t forumID, const std::string& sessionKey) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWForumNavigation>()) return unavailable<uint64_t>();
  return hub->ports().get<KWForumNavigation>()->navigateToCreateThreadViewControllerWithForumIDSessionKey(
      forumID, sessionKey);
}

// Uses the same port as thread creation, but the caller learns only that the update ended, as the
// port's value is dropped.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::navigateToUpdateThreadViewControllerWithThread(
    const KWForumThread& thread, const std::string& sessionKey) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWForumNavigation>()) return unavailable<rx::Unit>();
  return hub->ports()
      .get<KWForumNavigation>()
      ->navigateToUpdateThreadViewControllerWithThread(thread, sessionKey)
      .mapToUnit();
}

// The Forum V2 editors sit behind a port of their own, separate from KWForumNavigation, so one can
// be offered without the other.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::navigateToForumV2ThreadUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdateThread& request) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWJSBridgeForumV2Editing>()) return unavailable<rx::Unit>();
  return hub->ports().get<KWJSBridgeForumV2Editing>()->navigateToForumV2ThreadUpdateWithBridgeRequest(
      request);
}

rx::Signal<KWDiscoverJSBridgeCreatePostResponse>
KWJSBridgeHubFlowOperations::navigateToForumV2PostCreateWithBridgeRequest(
    const KWJSBridgeForumV2CreatePost& request) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWJSBridgeForumV2Editing>())
    return unavailable<KWDiscoverJSBridgeCreatePostResponse>();
  return hub->ports().get<KWJSBridgeForumV2Editing>()->navigateToForumV2PostCreateWithBridgeRequest(request);
}

rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::navigateToForumV2PostUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdatePost& request) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWJSBridgeForumV2Editing>()) return unavailable<rx::Unit>();
  return hub->ports().get<KWJSBridgeForumV2Editing>()->navigateToForumV2PostUpdateWithBridgeRequest(request);
}

// Post actions and replies share the KWJSBridgeForumV2Replies port, so both are refused when it is
// absent, even if the editing port is there. The text the port yields is passed on unread.
rx::Signal<std::string> KWJSBridgeHubFlowOperations::presentForumV2PostActionsWithBridgeRequest(
    const KWJSBridgeForumV2PostActionAlert& request) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWJSBridgeForumV2Replies>()) return unavailable<std::string>();
  return hub->ports().get<KWJSBridgeForumV2Replies>()->presentForumV2PostActionsWithBridgeRequest(request);
}

rx::Signal<std::string> KWJSBridgeHubFlowOperations::presentForumV2CreateReplyWithBridgeRequest(
    const KWJSBridgeForumV2CreateReply& request) {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWJSBridgeForumV2Replies>()) return unavailable<std::string>();
  return hub->ports().get<KWJSBridgeForumV2Replies>()->presentForumV2CreateReplyWithBridgeRequest(request);
}

// Packs the video and where it was tapped into one play object for the UI manager. The rectangle
// must be in window coordinates, not the page's. An absent forum or comment id stays absent.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::presentPIPForumVideo(
    const KWForumVideo& video, std::optional<uint64_t> forumID, std::optional<std::string> commentObjectID,
    const platform::ui::Rect& triggerRectInWindow) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return unavailable<rx::Unit>();
  auto play = std::make_shared<KWTVForumViewPlayObject>();
  play->video = video;
  play->forumID = forumID;
  play->commentObjectID = std::move(commentObjectID);
  play->triggerRectInWindow = triggerRectInWindow;
  return ui->presentPIPStreamPlay(play);
}

// Presents over the front-most presented screen. False means there was no such screen, so no
// button can ever be tapped; true means only that the alert was presented, since the taps come
// later through the buttons.
bool KWJSBridgeHubFlowOperations::presentAlertWithMessage(const std::string& message,
                                                          std::vector<KWAlertButtonInfo> buttons) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  auto* front = ui ? ui->frontMostPresentedViewController() : nullptr;
  if (!front) return false;
  front->presentViewController(KWAlertViewController::alertWithMessage(message, std::move(buttons)), true);
  return true;
}

// Opens the reply composer for one comment of a thread; the signal is the route's own, and the
// same nil result error comes back when no UI manager is found.
rx::Signal<rx::Unit> KWJSBridgeHubFlowOperations::navigateToCommentReplyForThreadID(
    const std::string& threadID, uint64_t commentID, const std::string& username) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWCommentReplyComposerRoute,
                           {.threadID = threadID, .commentID = commentID, .username = username})
            : rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
}

// Opens the address and yields the new page as a bridge host. A null value means the route
// answered but no new host was found on top, while an error means there was no UI manager or the
// navigation itself failed.
rx::Signal<std::shared_ptr<KWJSBridgeViewController>>
KWJSBridgeHubFlowOperations::navigateToWebViewControllerWithURL(const std::string& url) {
  using Screen = std::shared_ptr<KWJSBridgeViewController>;
  std::weak_ptr<KWClientStream> weak = hub_;
  // Deferred so that the top screen is noted just before navigating. Were it noted at the call, a
  // screen opened before the subscription could be mistaken for the new page.
  return rx::Signal<Screen>::defer([weak, url]() -> rx::Signal<Screen> {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    if (!ui) return unavailable<Screen>();
    auto* nav = ui->frontMostNavigationController();
    // Compared, never followed: the page that asked must not get the new page's bar.
    const void* before = nav ? nav->topViewController() : nullptr;
    // The first value marks the moment to look at the top screen. The hub is held weakly and
    // looked up again, since it may have gone in the meantime.
    return ui->navigate(kKWWebLinkRoute, {.url = url}).take(1).map([weak, before](const rx::Unit&) -> Screen {
      auto h = weak.lock();
      auto manager = h ? h->manager<KWUIManager>() : nullptr;
      auto* front = manager ? manager->frontMostNavigationController() : nullptr;
      auto* top = front ? front->topViewController() : nullptr;
      // With page A on top before and page B after, B goes on to the check below. If A is still on
      // top, nothing new opened there and the answer is null. With no screen before, any top
      // screen counts as new.
      if (!top || top == before) return nullptr;
      // The top screen seen as a bridge host, owned as the screen.
      auto* page = dynamic_cast<KWJSBridgeViewController*>(top);
      // The pointer aims at the host interface but shares ownership of the whole screen, so the
      // page lives as long as the caller holds it. A screen that is no bridge host gives null.
      return page ? Screen(platform::sharedSelf(top), page) : nullptr;
    });
  });
}

}  // namespace tolvan
