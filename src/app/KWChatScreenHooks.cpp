/*
 * Fills one table of callbacks for the chat screens and installs it as a whole at the end. Apart
 * from saving a picture, which needs no hub, the callbacks hold the hub weakly and look up their
 * manager when called, so they can outlive both. When the hub or manager is gone, actions do
 * nothing, lookups give an empty or null answer and event streams stay silent.
 */
#include "app/KWChatScreenHooks.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "chat/KWChatManager.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWSearchManager.h"
#include "chat/screens/KWChatScreenServices.h"
#include "contacts/KWDiscussionManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "input/KWEmoticonManager.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageCodec.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "store/KWDiscussionVM.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

using Hub = std::weak_ptr<KWClientStream>;

// Locks the hub only for the lookup. The returned shared pointer then keeps the chat manager alive
// while the caller uses it, even if the hub is dropped meanwhile.
std::shared_ptr<KWChatManager> chats(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->managerChatNew() : nullptr;
}

}  // namespace

void installChatScreenServices(KWClientStream& hub) {
  // The hub must already be owned by a shared_ptr here, or shared_from_this throws. The closures
  // capture the weak copy, since a strong one would let the installed table keep the hub alive.
  Hub weak = hub.shared_from_this();
  KWChatScreenServices s;
  s.sendMessageElement = [weak](const KWMessageElement& e, const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->sendMessageElement(e, c);
  };
  s.sendImage = [weak](std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& c) {
    auto h = weak.lock();
    if (h && h->imageMessageSender()) h->imageMessageSender()->sendImage(std::move(image), c);
  };
  s.resendMessage = [weak](const std::shared_ptr<KWMessageVM>& m) {
    if (auto c = chats(weak)) c->resendMessage(m);
  };
  s.removeMessage = [weak](const std::shared_ptr<KWMessageVM>& m) {
    if (auto c = chats(weak)) c->removeMessage(m);
  };
  s.typing = [weak](bool typing, const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->typing(typing, c);
  };
  s.draftForChat = [weak](const KWChatObjectID& c) -> std::optional<KWChatScreenServices::Draft> {
    auto m = chats(weak);
    return m ? m->draftForNonSystemChatID(c) : std::nullopt;
  };
  s.saveDraft = [weak](const KWChatScreenServices::Draft& d, const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->saveDraft(d, c);
  };
  s.chatBecomesActive = [weak](const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->chatBecomesActive(c);
  };
  s.chatBecomesInactive = [weak] {
    if (auto m = chats(weak)) m->chatBecomesInactive();
  };
  s.updateToLatestForChat = [weak](const KWChatObjectID& c) {
    // The screen gets nothing back: the signal is subscribed to here and its outcome is not passed
    // on.
    if (auto m = chats(weak)) kw_subscribeEmpty(m->updateToLatestForChat(c));
  };
  s.imageMessagesForChat = [weak](const KWChatObjectID& c) {
    auto h = weak.lock();
    return h && h->messageHistoryPager() ? h->messageHistoryPager()->fetchImageMessageForChatID(c)
                                         : std::vector<std::shared_ptr<KWMessageElementVM>>{};
  };
  s.typingStatus = [weak]() -> rx::Signal<KWChatTypingStatus> {
    auto m = chats(weak);
    // A signal that never completes, unlike an empty one, does not tell the subscriber that typing
    // events have ended. The manager is looked up once per call, so a stream taken without one
    // stays silent even if a manager appears later.
    if (!m) return rx::Signal<KWChatTypingStatus>::never();
    return m->didUpdateTypingStatus().map([](const std::shared_ptr<MoxDataMessageTypeStatusNotify>& n) {
      KWChatTypingStatus status;
      // A null notification becomes a default status, and a missing field becomes 0 or false, so a
      // notification without its typing flag reads as not typing.
      if (!n) return status;
      status.sessionType = n->sessionType().value_or(0);
      status.sessionID = n->sessionId().value_or(0);
      status.fromUserID = n->fromUid().value_or(0);
      status.typing = n->typing().value_or(false);
      return status;
    });
  };
  s.deletedChats = [weak]() -> rx::Signal<std::vector<KWChatObjectID>> {
    auto m = chats(weak);
    return m ? m->didDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  };
  s.addActivityForChat = [weak](const KWChatObjectID& c) {
    auto h = weak.lock();
    if (h && h->managerSearch()) h->managerSearch()->addActivityForNonSystemChatID(c);
  };
  s.discussion = [weak](uint64_t id) -> std::optional<KWChatGroupInfo> {
    auto h = weak.lock();
    // Covers a missing hub, a missing manager and an unknown id with the same null, which becomes
    // no info below.
    auto vm =
        h && h->managerDiscussion() ? h->managerDiscussion()->discussionVMWithDiscussionID(id) : nullptr;
    if (!vm) return std::nullopt;
    // The name, member count and membership are read at this moment. A screen that shows them has
    // to ask again when updatedDiscussions names this id.
    return KWChatGroupInfo{.displayName = vm->name(),
                           .memberCount = vm->memberIDArr().size(),
                           .isCurrentUserMember = vm->isCurrentUserMember()};
  };
  s.updatedDiscussions = [weak]() -> rx::Signal<std::vector<uint64_t>> {
    auto h = weak.lock();
    if (!h || !h->managerDiscussion()) return rx::Signal<std::vector<uint64_t>>::never();
    return h->managerDiscussion()->didUpdateDiscussionMembership().map([](const auto& ids) { return ids; });
  };
  s.deletedDiscussions = [weak]() -> rx::Signal<std::vector<uint64_t>> {
    auto h = weak.lock();
    if (!h || !h->managerDiscussion()) return rx::Signal<std::vector<uint64_t>>::never();
    return h->managerDiscussion()->didDeleteDiscussion().map([](const auto& ids) { return ids; });
  };
  s.emoticonManager = [weak]() -> std::shared_ptr<KWEmoticonManager> {
    auto h = weak.lock();
    return h ? h->managerEmoticon() : nullptr;
  };
  s.openWebPage = [weak](const std::string& url) {
    auto h = weak.lock();
    if (h && h->managerUI()) kw_subscribeEmpty(h->managerUI()->navigateToWebViewControllerWithURL(url));
  };
  s.openDeepLink = [weak](const std::string& url) {
    auto h = weak.lock();
    if (h && h->managerDeeplink()) h->managerDeeplink()->handleNativeURL(url);
  };
  s.openChatWithForwardedElement = [weak](const std::shared_ptr<KWChatVM>& chat, const KWMessageElement& e) {
    auto h = weak.lock();
    if (h && h->managerUI())
      kw_subscribeEmpty(h->managerUI()->navigateToNonSystemChatForwardedMessageElement(chat, e));
  };
  // The photo library of this desktop build: a folder under the documents.
  s.saveImageToPhotos = [](std::shared_ptr<platform::ui::Image> image, std::function<void(bool)> done) {
    // Stays false unless the file is written, so a null image is reported as a failure too.
    bool ok = false;
    if (image) {
      const auto folder = platform::appPaths().documents() / "Photos";
      // With an error_code the call reports trouble instead of throwing, and a folder that already
      // exists is no error. If it does fail, the check of ec below skips the write.
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      // The file name carries the clock's time in milliseconds: 1.5 seconds after the epoch gives
      // "picture-1500.png".
      const auto stamp =
          std::chrono::duration_cast<std::chrono::milliseconds>(platform::clock().now().time_since_epoch())
              .count();
      ok = !ec && platform::ui::writeImageFile(*image, folder / ("picture-" + std::to_string(stamp) + ".png"),
                                               platform::ui::ImageFormat::PNG);
    }
    // Called before saveImageToPhotos returns, on success and failure alike, so a caller must be
    // ready for its callback at once. An empty callback is allowed.
    if (done) done(ok);
  };
  // Has to stay last: the table is moved away here, so a callback assigned afterwards would not
  // reach the screens.
  KWChatScreenServices::install(std::move(s));
}

}  // namespace tolvan
