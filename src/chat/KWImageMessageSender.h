#pragma once
// The image side of the chat manager's sending. A picture is cached, stored
// and shown at once as a placeholder that refers to the local cache, then
// uploaded; on success one save deletes the placeholder and stores the
// message that refers to the uploaded file, which is then sent. On failure
// the picture is kept under its cache URL and the placeholder marked failed,
// so a resend uploads the same picture again; a placeholder never reaches
// the server. Forwarded images are checked on the file server first. Game
// shares become app messages; one with a picture goes the same way, the
// uploaded picture's URL set as the app message's image.
// Holds the manager weakly. Copies share the follow-ups still running (a
// store step dropped with a signed-out user never ends one): they end when
// the last copy goes, and the manager's hooks hold one. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "chat/KWChatManager.h"
#include "chat/KWImageSendOrder.h"
#include "media/model/KWMediaShare.h"
#include "platform/store/ObjectID.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWImageForwardChecks;
class RZWebInfoExtractionService;
struct KWGameShareItem;

// The image of a message that still has to be uploaded.
struct KWChatManagerImageTypeMessage {
  enum Kind : uint8_t { OwnImage = 0, AppMessage = 1 };
  uint8_t messageType = OwnImage;
  std::string cacheURL;       // the temporary URL the image manager keeps it under
  KWAppInfo appMessage = {};  // the app message whose image the upload fills (AppMessage only)
};

class KWImageMessageSender {
 public:
  using MessageList = KWChatManager::MessageList;

  KWImageMessageSender(std::weak_ptr<KWChatManager> manager, std::shared_ptr<KWMediaShare> media,
                       std::shared_ptr<KWImageForwardChecks> forwarding = nullptr);
  // The media services it works through (the chat screens read cached pictures there).
  const std::shared_ptr<KWMediaShare>& media() const { return media_; }

  // Previews of shared links without one; none: such shares are sent at once.
  void setLinkPreviewService(std::shared_ptr<const RZWebInfoExtractionService> service) {
    linkPreview_ = std::move(service);
  }

  // The manager's hooks that hand image elements and placeholder resends here.
  void installHooks(KWChatManager::Hooks& hooks) const;

  // Caches, stores a placeholder, uploads and sends; outcomes are ignored.
  void sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& chat) const;
  // Fails with chat error 0 without a cache result and 4 when no placeholder
  // could be stored; else the upload's outcome. With a turn, the placeholder
  // and the sent message are stored in the turn's place of the chat's line.
  rx::Signal<MessageList> createCacheImageMessage(std::optional<KWImageCacheResult> cached,
                                                  const KWChatObjectID& chat,
                                                  const KWChatManagerImageTypeMessage& image,
                                                  KWImageSendOrder::Turn turn = nullptr) const;
  // Uploads the placeholder's picture (the cache result's, else the one kept
  // under the cache URL) and replaces the placeholder by the sent message,
  // which takes the placeholder's create time (its place in the chat).
  rx::Signal<MessageList> uploadCacheImageResult(std::optional<KWImageCacheResult> cached,
                                                 platform::store::ObjectID placeholder,
                                                 const KWChatObjectID& chat,
                                                 const KWChatManagerImageTypeMessage& image,
                                                 KWImageSendOrder::Turn turn = nullptr) const;
  // An image element that still has a picture to upload, or that points at
  // the file server (a forwarded image). False for any other element.
  bool sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) const;
  // A game share as an app message. One value once the message is on its
  // way; a link share whose preview failed still sends and then fails with
  // the preview's error; a share with a picture gives the upload's outcome.
  rx::Signal<rx::Unit> shareGameItem(const KWGameShareItem& item, const KWChatObjectID& chat) const;
  static void populateCommonFieldsOfAppMessage(KWAppInfo& app, const KWGameShareItem& item);
  // A failed message whose picture was never uploaded: replaced by a copy
  // whose upload runs again. False for any other message.
  bool resendMessage(const std::shared_ptr<KWMessageVM>& message) const;

 private:
  struct FollowUps;
  // A copy for the steps' closures: it does not keep the follow-ups alive,
  // or a step that never ends would keep itself.
  KWImageMessageSender unowned() const;
  // Runs a step whose outcome nobody waits for, until it ends or the follow-ups go.
  void keep(const rx::Signal<rx::Unit>& signal) const;
  // A picture handed over now: `steps` run with its turn in the chat's line,
  // which it leaves when they end.
  void keepInLine(const KWChatObjectID& chat,
                  const std::function<rx::Signal<rx::Unit>(const KWImageSendOrder::Turn&)>& steps) const;
  rx::Signal<MessageList> placeholderThenUpload(std::optional<KWImageCacheResult> cached,
                                                const KWChatObjectID& chat,
                                                const KWChatManagerImageTypeMessage& image,
                                                KWImageSendOrder::Turn turn) const;
  void markFailed(platform::store::ObjectID placeholder) const;
  void storeAndSendElement(const KWMessageElement& element, const KWChatObjectID& chat) const;
  void forwardFromLibraryCache(const KWMessageElement& element, const KWChatObjectID& chat) const;
  void sendAppElement(const KWAppInfo& app, const KWChatObjectID& chat) const;
  rx::Signal<rx::Unit> cacheThenAppPlaceholder(std::shared_ptr<platform::ui::Image> image,
                                               const KWAppInfo& app, const KWChatObjectID& chat) const;

  std::weak_ptr<KWChatManager> manager_;
  std::shared_ptr<KWMediaShare> media_;
  std::shared_ptr<KWImageForwardChecks> forwarding_;
  std::shared_ptr<const RZWebInfoExtractionService> linkPreview_;
  // Shared by every copy: pictures of one chat keep their hand-over order.
  std::shared_ptr<KWImageSendOrder> order_ = std::make_shared<KWImageSendOrder>();
  std::shared_ptr<FollowUps> ownedFollowUps_;
  std::weak_ptr<FollowUps> followUps_;
};

}  // namespace tolvan
