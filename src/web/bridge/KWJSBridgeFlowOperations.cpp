/*
 * Holds the fallback behaviour of the flow steps, which an implementation replaces one override at
 * a time. The steps that return a signal share one helper and fail at once, so a flow run through
 * kwJSBridgeAnswerFlow reaches its failure branch and the page gets an answer instead of waiting.
 * The steps without a signal either return false or do nothing, and a caller of the latter cannot
 * tell that nothing happened. The exception is rectInWindow, which does real work and is usable
 * without an override.
 */
#include "web/bridge/KWJSBridgeFlowOperations.h"

#include "chat/KWChatVM.h"
#include "forum/KWForumThread.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// T is named explicitly by each caller, as there is no argument to deduce it from; the error is
// the same for each type, so the failure does not tell which step was lacking.
template <class T>
rx::Signal<T> notOffered() {
  return rx::Signal<T>::error(KWErrorUtility::nilResultError());
}

}  // namespace

// A cancelled picker completes without a value, so failing here keeps a missing picker apart from
// a user who backed out.
rx::Signal<KWJSBridgeFlowOperations::ChatPtr> KWJSBridgeFlowOperations::selectNonSystemChat() {
  return notOffered<ChatPtr>();
}
// NO is the value false; an error keeps an unavailable confirmation from being taken for the
// user's refusal.
rx::Signal<bool> KWJSBridgeFlowOperations::navigateToNonSystemChatAndConfirm(const ChatPtr&) {
  return notOffered<bool>();
}
// Fails instead of staying silent, since a flow that waits for the sign-in would otherwise never
// end.
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::onCurrentUserTCPLogin() {
  return notOffered<rx::Unit>();
}
bool KWJSBridgeFlowOperations::isBuddy(uint64_t) {
  return false;
}
rx::Signal<KWJSBridgeFlowOperations::ChatPtr> KWJSBridgeFlowOperations::getOrCreatePrivateChatVMWithUser(
    uint64_t) {
  return notOffered<ChatPtr>();
}
// The two send steps drop their content without a report, so a flow that goes on after them can
// still answer with success.
void KWJSBridgeFlowOperations::sendTextMessage(const std::string&, const ChatPtr&) {}
void KWJSBridgeFlowOperations::sendImage(const ImagePtr&, const ChatPtr&) {}
// The error differs from the user-cancelled one that closing the picker gives, so the two cases
// stay distinct for a flow that looks at the error.
rx::Signal<std::vector<uint64_t>> KWJSBridgeFlowOperations::presentContactSelectWithLimit(
    int64_t, std::vector<uint64_t>) {
  return notOffered<std::vector<uint64_t>>();
}
// An error and not an empty list, which would read as a user without games.
rx::Signal<std::vector<int64_t>> KWJSBridgeFlowOperations::updatedUserGameIDArrForceUpdate(bool) {
  return notOffered<std::vector<int64_t>>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::addBuddy(uint64_t, const std::optional<std::string>&) {
  return notOffered<rx::Unit>();
}
rx::Signal<std::vector<KWImageOrAsset>> KWJSBridgeFlowOperations::presentImageSelectAndSelectImagesWithOpts(
    const KWCameraImageSelectOpts&) {
  return notOffered<std::vector<KWImageOrAsset>>();
}
// Fails for an empty list of pictures too, as the argument is not looked at.
rx::Signal<std::vector<std::string>> KWJSBridgeFlowOperations::uploadImages(
    const std::vector<KWImageOrAsset>&) {
  return notOffered<std::vector<std::string>>();
}
rx::Signal<KWJSBridgeFlowOperations::ImagePtr> KWJSBridgeFlowOperations::downloadImage(const platform::URL&) {
  return notOffered<ImagePtr>();
}
bool KWJSBridgeFlowOperations::pushScreenShotShare(const std::vector<ImagePtr>&, uint32_t) {
  return false;
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::shareFBLink(const KWDiscoverJSBridgeFBShareLinkRequest&,
                                                           platform::ui::ViewController*) {
  return notOffered<rx::Unit>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::shareFBImages(
    const std::vector<std::pair<ImagePtr, std::string>>&, platform::ui::ViewController*) {
  return notOffered<rx::Unit>();
}
// Does not touch the host, so a null pointer is harmless to this default.
void KWJSBridgeFlowOperations::showFBShareFailed(KWJSBridgeViewController*) {}
rx::Signal<uint64_t> KWJSBridgeFlowOperations::navigateToCreateThreadViewControllerWithForumID(
    uint64_t, const std::string&) {
  return notOffered<uint64_t>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::navigateToUpdateThreadViewControllerWithThread(
    const KWForumThread&, const std::string&) {
  return notOffered<rx::Unit>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::navigateToForumV2ThreadUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdateThread&) {
  return notOffered<rx::Unit>();
}
// Emitting a default-made response instead would tell the page "success" with post_id 0, a post
// that does not exist.
rx::Signal<KWDiscoverJSBridgeCreatePostResponse>
KWJSBridgeFlowOperations::navigateToForumV2PostCreateWithBridgeRequest(const KWJSBridgeForumV2CreatePost&) {
  return notOffered<KWDiscoverJSBridgeCreatePostResponse>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::navigateToForumV2PostUpdateWithBridgeRequest(
    const KWJSBridgeForumV2UpdatePost&) {
  return notOffered<rx::Unit>();
}
// The values of this step and of the reply composer are finished reply texts, so a placeholder
// string would pass for a real answer; both fail instead.
rx::Signal<std::string> KWJSBridgeFlowOperations::presentForumV2PostActionsWithBridgeRequest(
    const KWJSBridgeForumV2PostActionAlert&) {
  return notOffered<std::string>();
}
rx::Signal<std::string> KWJSBridgeFlowOperations::presentForumV2CreateReplyWithBridgeRequest(
    const KWJSBridgeForumV2CreateReply&) {
  return notOffered<std::string>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::navigateToCommentReplyForThreadID(const std::string&, uint64_t,
                                                                                 const std::string&) {
  return notOffered<rx::Unit>();
}
rx::Signal<std::shared_ptr<KWJSBridgeViewController>>
KWJSBridgeFlowOperations::navigateToWebViewControllerWithURL(const std::string&) {
  return notOffered<std::shared_ptr<KWJSBridgeViewController>>();
}
rx::Signal<rx::Unit> KWJSBridgeFlowOperations::presentPIPForumVideo(const KWForumVideo&,
                                                                    std::optional<uint64_t>,
                                                                    std::optional<std::string>,
                                                                    const platform::ui::Rect&) {
  return notOffered<rx::Unit>();
}
// Converts from the view's own coordinates, the null target standing for the window. Without a
// view the rectangle comes back unchanged, so the caller must then already have it in window
// coordinates.
platform::ui::Rect KWJSBridgeFlowOperations::rectInWindow(const platform::ui::Rect& rect,
                                                          const platform::ui::View* view) {
  return view ? view->convertRect(rect, nullptr) : rect;
}
// The buttons are discarded with the alert; false is the caller's sign that no button choice will
// follow.
bool KWJSBridgeFlowOperations::presentAlertWithMessage(const std::string&, std::vector<KWAlertButtonInfo>) {
  return false;
}

}  // namespace tolvan
