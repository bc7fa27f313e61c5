#pragma once
// The steps of the bridge's flows over the hub: the UI stack's chat picker,
// chat screen, contact and image pickers, the screenshot share screen, the
// picture-in-picture window and the app's alerts; the session's chat,
// user, buddy, game, file-client, image and Facebook share managers; the
// older forum's editors (its navigation port) and the Forum V2 editors (the
// newer forum's editor port). The Forum V2 dialogs and the comment composer
// have no screens in the stack yet: they keep the defaults, so the page
// hears "error_unknown".

#include <memory>

#include "web/bridge/KWJSBridgeFlowOperations.h"

namespace tolvan {

class KWClientStream;

class KWJSBridgeHubFlowOperations : public KWJSBridgeFlowOperations {
 public:
  explicit KWJSBridgeHubFlowOperations(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<ChatPtr> selectNonSystemChat() override;
  rx::Signal<bool> navigateToNonSystemChatAndConfirm(const ChatPtr& chat) override;
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override;
  bool isBuddy(uint64_t userID) override;
  rx::Signal<ChatPtr> getOrCreatePrivateChatVMWithUser(uint64_t userID) override;
  void sendTextMessage(const std::string& text, const ChatPtr& chat) override;
  void sendImage(const ImagePtr& image, const ChatPtr& chat) override;
  rx::Signal<std::vector<uint64_t>> presentContactSelectWithLimit(int64_t limit,
                                                                  std::vector<uint64_t> initialUids) override;
  rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool forceUpdate) override;
  rx::Signal<rx::Unit> addBuddy(uint64_t userID, const std::optional<std::string>& message) override;
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelectAndSelectImagesWithOpts(
      const KWCameraImageSelectOpts& opts) override;
  rx::Signal<std::vector<std::string>> uploadImages(const std::vector<KWImageOrAsset>& images) override;
  rx::Signal<ImagePtr> downloadImage(const platform::URL& url) override;
  bool pushScreenShotShare(const std::vector<ImagePtr>& images, uint32_t gameID) override;
  rx::Signal<rx::Unit> shareFBLink(const KWDiscoverJSBridgeFBShareLinkRequest& request,
                                   platform::ui::ViewController* fromVC) override;
  rx::Signal<rx::Unit> shareFBImages(const std::vector<std::pair<ImagePtr, std::string>>& images,
                                     platform::ui::ViewController* fromVC) override;
  void showFBShareFailed(KWJSBridgeViewController* host) override;
  rx::Signal<uint64_t> navigateToCreateThreadViewControllerWithForumID(
      uint64_t forumID, const std::string& sessionKey) override;
  rx::Signal<rx::Unit> navigateToUpdateThreadViewControllerWithThread(const KWForumThread& thread,
                                                                      const std::string& sessionKey) override;
  rx::Signal<rx::Unit> navigateToForumV2ThreadUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdateThread& request) override;
  rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateWithBridgeRequest(
      const KWJSBridgeForumV2CreatePost& request) override;
  rx::Signal<rx::Unit> navigateToForumV2PostUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdatePost& request) override;
  rx::Signal<std::string> presentForumV2PostActionsWithBridgeRequest(
      const KWJSBridgeForumV2PostActionAlert& request) override;
  rx::Signal<std::string> presentForumV2CreateReplyWithBridgeRequest(
      const KWJSBridgeForumV2CreateReply& request) override;
  rx::Signal<rx::Unit> presentPIPForumVideo(const KWForumVideo& video, std::optional<uint64_t> forumID,
                                            std::optional<std::string> commentObjectID,
                                            const platform::ui::Rect& triggerRectInWindow) override;
  bool presentAlertWithMessage(const std::string& message, std::vector<KWAlertButtonInfo> buttons) override;
  // The UI manager's reply composer for a comment (a guest: the wrong-session error).
  rx::Signal<rx::Unit> navigateToCommentReplyForThreadID(const std::string& threadID, uint64_t commentID,
                                                         const std::string& username) override;
  // The UI manager's new web page screen: the screen that came on top of the
  // front-most stack for it (none when the address opened something else).
  rx::Signal<std::shared_ptr<KWJSBridgeViewController>> navigateToWebViewControllerWithURL(
      const std::string& url) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
