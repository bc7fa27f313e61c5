#pragma once
// The owner of one root of the app window and the way to its screens: the
// front-most screen questions, the weak registry of screens that loaded
// under it, and the navigation operations every stack offers. The root UI
// manager holds one stack at a time and forwards navigation to it.
//
// Navigation operations return deferred signals: nothing happens until one
// is subscribed; then the screen is built and pushed on the front-most
// navigation controller, and the signal sends once when it has appeared.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Geometry.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class Image;
class NavigationController;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWChatObjectID;
class KWImageOrAsset;
struct KWCameraImageSelectOpts;
struct KWImagePickerServices;
class KWChatVM;
class KWClientStream;
class KWNonSystemMessageViewController;
class KWVideoViewControllerProvider;
struct KWGameInviteSentViewOpts;
struct KWGameShareItem;
struct KWMessageElement;
struct KWUIUserSources;

class KWUIStack : public std::enable_shared_from_this<KWUIStack> {
 public:
  explicit KWUIStack(KWClientStream& stream) : stream_(stream) {}
  virtual ~KWUIStack();
  KWUIStack(const KWUIStack&) = delete;
  KWUIStack& operator=(const KWUIStack&) = delete;

  // The stack's class name (logs, tests).
  virtual const char* className() const { return "KWUIStack"; }
  KWClientStream& stream() const { return stream_; }

  // --- Front-most screens ------------------------------------------------------------
  virtual std::shared_ptr<platform::ui::ViewController> rootViewController() const { return nullptr; }
  // From the root up through presented controllers; a controller being
  // dismissed ends the walk below it.
  virtual platform::ui::ViewController* frontMostPresentedViewController() const;
  // The front-most presented controller when it passes `isOfClass`, else the
  // first controller down the presenting links that does; null without one.
  platform::ui::ViewController* frontMostPresentedViewControllerOfClass(
      const std::function<bool(const platform::ui::ViewController&)>& isOfClass) const;
  template <class T>
  T* frontMostPresentedViewControllerOfClass() const {
    return dynamic_cast<T*>(frontMostPresentedViewControllerOfClass(
        [](const platform::ui::ViewController& vc) { return dynamic_cast<const T*>(&vc) != nullptr; }));
  }
  virtual platform::ui::NavigationController* frontMostPresentedNavigationController() const;

  // --- Screen registry ------------------------------------------------------------------
  void registerViewController(const std::shared_ptr<platform::ui::ViewController>& viewController);
  // Registered here, or on the root navigation controller's stack.
  bool isViewControllerInStack(const platform::ui::ViewController* viewController) const;

  // --- Navigation every stack offers ----------------------------------------------------
  // The chats: in a user session a new chats-and-contacts screen pushed on
  // the front-most navigation controller (one value once it has appeared);
  // any other session fails with the wrong-session error. The portal stack
  // shows its own kept screen instead.
  virtual rx::Signal<rx::Unit> navigateToChat();
  // A buddy, discussion or clan chat (by its chat id) and the system chat:
  // the conversation screen pushed on the front-most navigation controller,
  // one value once it has appeared; any session but a user's fails with the
  // wrong-session error.
  // The chat screen already on top with that chat pushes nothing; the chat
  // is made visible in the chats list again either way.
  rx::Signal<rx::Unit> navigateToNonSystemChat(uint64_t chatID, uint32_t chatType = 1);
  rx::Signal<rx::Unit> navigateToNonSystemChat(const std::shared_ptr<KWChatVM>& chat);
  // The same, sending the conversation screen once it has appeared; no chat
  // fails with "chatVM is nil!".
  virtual rx::Signal<std::shared_ptr<KWNonSystemMessageViewController>> navigateToNonSystemChatScreen(
      const std::shared_ptr<KWChatVM>& chat);
  // Opens the chat, then asks there to confirm sending the forwarded element.
  rx::Signal<rx::Unit> navigateToNonSystemChatForwardedMessageElement(const std::shared_ptr<KWChatVM>& chat,
                                                                      const KWMessageElement& element);
  std::shared_ptr<KWChatVM> chatVMForChatID(const KWChatObjectID& id) const;
  rx::Signal<rx::Unit> navigateToSystemChat();
  // The contact picker in a navigation controller over the front-most
  // screen, the given users fixed, the all-buddies group open, no groups
  // entry: the chosen ids on Done (the picker then closes); closing it fails
  // with the user-cancelled error. `limit` is read signed (below 0 counts
  // as 1; 0 is no limit).
  rx::Signal<std::vector<uint64_t>> presentContactSelectWithLimit(int64_t limit,
                                                                  std::vector<uint64_t> initialUids,
                                                                  uint32_t mode = 0);
  // The user's own id opens the own profile without a fetch; another id is
  // fetched afresh first (its errors pass through, and nothing is pushed).
  rx::Signal<rx::Unit> navigateToUserProfileWithUserID(uint64_t userID);
  // With any session but none: the guest login screen in a navigation
  // controller over the front-most presented screen, once it has appeared.
  // With no session: one value at once.
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest();
  // --- Sharing (KWUIStackShare.cpp) -------------------------------------------------------
  // The chat picker on the front-most navigation controller; each chosen chat
  // opens, asks there to confirm the item (with a comment) and sends it: one
  // true per sent share, false for a cancel or a failed send. Outside a user
  // session the wrong-result error; a chat that does not open fails it.
  virtual rx::Signal<bool> selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item);
  // The link share sheet over the front-most screen; one value once it has
  // appeared. No URL: the nil-result error.
  virtual rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string& url, uint32_t gameID);
  // A new invite-sent card per subscription: one boolean per tap (true:
  // back), completion once the card has gone.
  virtual rx::Signal<bool> showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts);

  // --- Media (KWUIStackMedia.cpp) ----------------------------------------------------------
  // Each is deferred and runs anew per subscription; its screens are gone
  // before it answers, and the adapter of its screen's delegate is kept in
  // the UI manager's proxy delegates until it ends or is let go.
  //
  // The photo and video picker in a navigation controller over the
  // front-most screen. Its first value closes it and is sent on: the chosen
  // holders, or, with a limit of exactly 1, a crop size and an item, the
  // item's full picture through the crop-to-size screen (an array of the
  // cut picture). Then completes; a cancelled picker completes with no
  // value; a picture that cannot be read fails with the nil-result error, a
  // cancelled crop with the user-cancelled error.
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelectAndSelectImagesWithOpts(
      const KWCameraImageSelectOpts& opts);
  // The camera stand-in over the front-most screen: an array of the photo
  // (empty when the capture gave none); cancelled, or with no camera, the
  // user-cancelled error.
  rx::Signal<std::vector<std::shared_ptr<platform::ui::Image>>> presentCameraAndTakeImage();
  // The crop-to-size screen over the front-most screen with the picture
  // redrawn upright: the cut picture; a cancel is the user-cancelled error.
  rx::Signal<std::shared_ptr<platform::ui::Image>> presentImageEditForImage(
      std::shared_ptr<platform::ui::Image> image, platform::ui::Size cropSize);
  // The image editor pushed on the front-most navigation controller: the
  // edited picture; a cancel is the user-cancelled error. Either pops it.
  rx::Signal<std::shared_ptr<platform::ui::Image>> navigateToImageEditorWithImage(
      std::shared_ptr<platform::ui::Image> image);
  // The full-screen picture of `url` over the front-most screen, which is
  // given its own presentation style back when the viewer closes: one value
  // once the viewer has appeared, then completion.
  rx::Signal<rx::Unit> presentImageFullScreenWithURL(const std::string& url);
  // The image review screen pushed on the front-most navigation controller
  // with a Done button: the final list on Done; Back fails with the
  // user-cancelled error.
  rx::Signal<std::vector<KWImageOrAsset>> navigateToImagePreviewListWithImageOrAssets(
      std::vector<KWImageOrAsset> imageOrAssets, uint64_t limit);
  // What the picker and the review screen ask of this stack.
  std::shared_ptr<const KWImagePickerServices> imagePickerServices();

  // --- Video ------------------------------------------------------------------------------
  // Presents a player for the URL over the front-most screen and posts
  // "KWVideoPlayingNotification" (YES now, NO when playback stops). With
  // `closeOnError` a playback error also posts NO, shows "ky_error_unknown"
  // and closes the player; without it the player stays.
  void presentVideoPlayerForURL(const std::string& url, bool closeOnError);
  // The video players on screen.
  const std::vector<std::shared_ptr<KWVideoViewControllerProvider>>& videoProviders() const {
    return videoProviders_;
  }

 protected:
  // This stack as its own class, held weakly, for callbacks that may outlive
  // it (as KWManager::weakSelf):  auto weak = weakSelf(this);  ...
  // if (auto me = weak.lock()) ...  Empty before the stack is owned by a
  // shared pointer (in its constructor).
  template <class Self>
  std::weak_ptr<Self> weakSelf(Self* self) const {
    return platform::weakSelf(self);
  }

  // Builds the screen on subscription, pushes it on the front-most
  // navigation controller and sends once when it has appeared.
  rx::Signal<rx::Unit> pushDeferred(std::function<std::shared_ptr<platform::ui::ViewController>()> build,
                                    bool holdStrongly = false);
  bool isUserSession() const;
  // The UI manager's user sources (empty ones without a manager).
  const KWUIUserSources& userSources() const;

 protected:
  // The conversation screen on top of the front-most navigation controller
  // when it shows that chat.
  KWNonSystemMessageViewController* conversationOnTop(const KWChatObjectID& id) const;

 private:
  KWClientStream& stream_;
  std::vector<std::weak_ptr<platform::ui::ViewController>> registeredVCs_;
  std::vector<std::shared_ptr<KWVideoViewControllerProvider>> videoProviders_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
