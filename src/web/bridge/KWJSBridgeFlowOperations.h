#pragma once
// The steps the bridge's flows of several steps take outside the bridge: the
// screens they lead the user through (chat picker, chat confirmation,
// contact and image pickers, the screenshot share screen, editors, comment
// composers, the picture-in-picture window, native alerts) and the session's
// services they end in (messages, buddies, games, uploads, Facebook
// shares). Every operation is deferred where it returns a signal. The
// defaults answer as a stack or session that does not offer the step: a
// signal fails with the nil-result error and an action reports false, so
// the page hears "error_unknown". The feature module provides them over the
// hub (web/bridge/module); tests script them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWForumVideo.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "ui/views/KWAlertButton.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"

namespace tolvan {

class KWChatVM;
class KWJSBridgeViewController;
class KWForumThread;
struct KWDiscoverJSBridgeFBShareLinkRequest;
struct KWJSBridgeForumV2UpdateThread;
struct KWJSBridgeForumV2CreatePost;
struct KWJSBridgeForumV2UpdatePost;
struct KWJSBridgeForumV2PostActionAlert;
struct KWJSBridgeForumV2CreateReply;

class KWJSBridgeFlowOperations {
 public:
  using ImagePtr = std::shared_ptr<const platform::ui::Image>;
  using ChatPtr = std::shared_ptr<KWChatVM>;

  virtual ~KWJSBridgeFlowOperations() = default;

  // --- Chats ------------------------------------------------------------------------------
  // The chat picker (every chat but the system chat) on the front-most
  // navigation stack: the picked chat; a cancel completes.
  virtual rx::Signal<ChatPtr> selectNonSystemChat();
  // Opens the chat's screen and asks there to confirm: YES or NO; fails when
  // the chat screen is not on top.
  virtual rx::Signal<bool> navigateToNonSystemChatAndConfirm(const ChatPtr& chat);
  // At once when the current user is signed in on the messenger, else at
  // the next sign-in; fails outside a user session.
  virtual rx::Signal<rx::Unit> onCurrentUserTCPLogin();
  // Whether the user is a buddy of the current user (false for a user the store does not know).
  virtual bool isBuddy(uint64_t userID);
  virtual rx::Signal<ChatPtr> getOrCreatePrivateChatVMWithUser(uint64_t userID);
  virtual void sendTextMessage(const std::string& text, const ChatPtr& chat);
  virtual void sendImage(const ImagePtr& image, const ChatPtr& chat);

  // --- Contacts, games, buddies --------------------------------------------------------------
  // The chosen ids on Done; fails with the user-cancelled error on close.
  virtual rx::Signal<std::vector<uint64_t>> presentContactSelectWithLimit(int64_t limit,
                                                                          std::vector<uint64_t> initialUids);
  virtual rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool forceUpdate);
  virtual rx::Signal<rx::Unit> addBuddy(uint64_t userID, const std::optional<std::string>& message);

  // --- Pictures -----------------------------------------------------------------------------
  virtual rx::Signal<std::vector<KWImageOrAsset>> presentImageSelectAndSelectImagesWithOpts(
      const KWCameraImageSelectOpts& opts);
  // The download URLs in the pictures' order.
  virtual rx::Signal<std::vector<std::string>> uploadImages(const std::vector<KWImageOrAsset>& images);
  // The image manager's download of a picture of the web.
  virtual rx::Signal<ImagePtr> downloadImage(const platform::URL& url);
  // Pushes the screenshot share screen on the front-most navigation
  // controller; false when there is none.
  virtual bool pushScreenShotShare(const std::vector<ImagePtr>& images, uint32_t gameID);

  // --- Facebook -------------------------------------------------------------------------------
  // One value when shared; `fromVC` may be null.
  virtual rx::Signal<rx::Unit> shareFBLink(const KWDiscoverJSBridgeFBShareLinkRequest& request,
                                           platform::ui::ViewController* fromVC);
  // The pictures with their captions, as one list item.
  virtual rx::Signal<rx::Unit> shareFBImages(const std::vector<std::pair<ImagePtr, std::string>>& images,
                                             platform::ui::ViewController* fromVC);
  // The error message of "ky_qrcode_fb_share_fail" on the host's screen.
  virtual void showFBShareFailed(KWJSBridgeViewController* host);

  // --- Forums and comments ---------------------------------------------------------------------
  // The older forum's thread editor: the new thread's id; the forum's cancel
  // error (code 4) when left.
  virtual rx::Signal<uint64_t> navigateToCreateThreadViewControllerWithForumID(uint64_t forumID,
                                                                               const std::string& sessionKey);
  virtual rx::Signal<rx::Unit> navigateToUpdateThreadViewControllerWithThread(const KWForumThread& thread,
                                                                              const std::string& sessionKey);
  virtual rx::Signal<rx::Unit> navigateToForumV2ThreadUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdateThread& request);
  virtual rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateWithBridgeRequest(
      const KWJSBridgeForumV2CreatePost& request);
  virtual rx::Signal<rx::Unit> navigateToForumV2PostUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdatePost& request);
  // The dialogs' results are reply texts already.
  virtual rx::Signal<std::string> presentForumV2PostActionsWithBridgeRequest(
      const KWJSBridgeForumV2PostActionAlert& request);
  virtual rx::Signal<std::string> presentForumV2CreateReplyWithBridgeRequest(
      const KWJSBridgeForumV2CreateReply& request);
  virtual rx::Signal<rx::Unit> navigateToCommentReplyForThreadID(const std::string& threadID,
                                                                 uint64_t commentID,
                                                                 const std::string& username);
  // A new web page screen on the address: the opened screen each time.
  virtual rx::Signal<std::shared_ptr<KWJSBridgeViewController>> navigateToWebViewControllerWithURL(
      const std::string& url);

  // --- Video and alerts -------------------------------------------------------------------------
  // The video in the picture-in-picture window, grown from the rectangle
  // (window coordinates).
  virtual rx::Signal<rx::Unit> presentPIPForumVideo(const KWForumVideo& video,
                                                    std::optional<uint64_t> forumID,
                                                    std::optional<std::string> commentObjectID,
                                                    const platform::ui::Rect& triggerRectInWindow);
  // The rectangle of a view's coordinates in those of the app's window.
  virtual platform::ui::Rect rectInWindow(const platform::ui::Rect& rect, const platform::ui::View* view);
  // A native alert on the front-most presented screen; false when none.
  virtual bool presentAlertWithMessage(const std::string& message, std::vector<KWAlertButtonInfo> buttons);
};

}  // namespace tolvan
