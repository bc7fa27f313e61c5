// Pictures and game shares in clan chats: the picture is cached and shown at
// once from the cache, uploaded to the file server, and the message then
// names the uploaded file (an image element, or the app message's image).
#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanMessageWriter.h"
#include "hub/KWClientStream.h"
#include "media/model/KWMediaShare.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

namespace {

constexpr int64_t kUploadSource = 1;
constexpr int64_t kUploadFileType = 1;

// Copies a message into a builder under the same id, so that the message sent after the upload
// still belongs to the bubble already announced.
KWClanMessageBuilder builderOf(const KWMessageVM& m) {
  KWClanMessageBuilder b;
  b.messageID = m.messageID();
  b.createTime = m.createTime();
  b.fromUserID = m.fromUserID();
  b.status = m.status();
  b.elements = m.elements();
  b.messageType = m.messageType();
  return b;
}

}  // namespace

// Does nothing without an image or a media share. The picture is cached first because the bubble
// refers to it by its cache key, so if caching fails no bubble appears.
void KWClanChatManager::sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& chat) {
  if (!image || !media_) return;
  auto weak = platform::weakSelf(this);
  media_->cacheImageSignal(image)
      .flattenMap([weak, chat](const KWImageCacheResult& cached) {
        auto self = weak.lock();
        if (!self) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
        return self->createCacheImageMessage(cached, chat,
                                             KWClanChatImageTypeMessage{0, cached.cachedURL, {}});
      })
      .subscribe(
          sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
}

// Kind 0 makes an image element, any other kind an app element. Both carry the cache key, by which
// the bubble finds its picture and pendingUpload can later tell that an upload is still due.
rx::Signal<rx::Unit> KWClanChatManager::createCacheImageMessage(const KWImageCacheResult& cached,
                                                                const KWChatObjectID& chat,
                                                                KWClanChatImageTypeMessage image) {
  auto b = createSendMessageBuilderForChat(chat);
  if (image.messageType == 0) {
    b.elements = {kwImageElementFromCache(cached.cachedURL)};
    b.messageType = KWClanMessageWriter::kMessageTypeRich;
  } else {
    b.elements = {KWMessageElement::ofApp(image.appMessage, cached.cachedURL)};
    b.messageType = KWClanMessageWriter::kMessageTypeApp;
  }
  auto message = std::make_shared<KWMessageVM>(b);
  // Announced before the upload, so that the bubble shows while the picture is under way and a
  // failure has a message to mark.
  didReceiveNewClanMessage_.sendNext(message);
  return uploadCacheImageResult(cached, message, std::move(image));
}

// Uploads the picture and then sends the message with the file's URLs. A fresh cache result saves
// a lookup; without one, or without a resized picture in it, the picture is sought under
// image.cacheURL.
rx::Signal<rx::Unit> KWClanChatManager::uploadCacheImageResult(std::optional<KWImageCacheResult> cached,
                                                               const MessagePtr& message,
                                                               KWClanChatImageTypeMessage image) {
  using Out = rx::Signal<rx::Unit>;
  if (!media_ || !message) return Out::error(chatErrorOfCode(KWChatErrorImageMissing));
  auto picture = cached && cached->resizedOriginal
                     ? cached->resizedOriginal
                     : media_->cachedImageOfType(KWImageCacheTypeResizedOriginal, image.cacheURL);
  const KWMessageObjectID id = message->messageID();
  // With the picture gone from the cache there is nothing to upload, so the bubble is marked
  // failed at once instead of waiting for ever.
  if (!picture) {
    markFailed(id);
    return Out::error(chatErrorOfCode(KWChatErrorImageMissing));
  }
  auto weak = platform::weakSelf(this);
  // The callbacks hold the media share themselves, so a failed upload can still keep its picture
  // when the manager is gone.
  auto media = media_;
  // doError stands before flattenMap and so hears only upload errors. A failed send comes later in
  // the chain and is marked by requestSendMessage.
  return media_->uploadImage(picture, kUploadSource, kUploadFileType)
      .doError([weak, media, picture, image, id](const platform::Error& error) {
        // Kept under its key, so that a resend finds the picture again.
        media->saveImage(picture, image.cacheURL);
        // A cancelled upload keeps its picture but isn't marked failed.
        if (auto self = weak.lock(); self && !error.isCancelled()) self->markFailed(id);
      })
      .flattenMap([weak, media, picture, image, message](const KWFileClientUploadItem& item) -> Out {
        auto self = weak.lock();
        if (!self) return Out::error(platform::Error::cancelled());
        // The flag picks the form of the file's URL: false for the full picture, true for the
        // thumbnail.
        const std::string full = media->downloadURLWithFileName(item.filename, false);
        const std::string thumb = media->downloadURLWithFileName(item.filename, true);
        KWClanMessageBuilder b = builderOf(*message);
        // Only the first element is rewritten, and only if its type fits the kind of image
        // message; createCacheImageMessage puts the picture there. The size comes from the picture
        // that was uploaded.
        if (image.messageType == 0 && !b.elements.empty() && b.elements[0].type == KWMessageElement::Image) {
          const auto size = picture->size();
          b.elements[0] = kwImageElementFromUpload(item.filename, item.md5, full, size.width, size.height);
          b.elements[0].thumbnailURL = thumb;
        } else if (image.messageType == 1 && !b.elements.empty() &&
                   b.elements[0].type == KWMessageElement::App) {
          b.elements[0].app->image = full;
        }
        // The bubble then shows the picture without a download.
        if (auto t = media->cachedImageOfType(KWImageCacheTypeThumbnail, image.cacheURL))
          media->storeImageForURL(t, thumb);
        media->storeImageForURL(picture, full);
        media->removeImageWithKey(image.cacheURL);
        // Sends a new view model built from the changed builder; the announced one keeps its
        // cached picture.
        return self->requestSendMessage(std::make_shared<KWMessageVM>(b)).mapToUnit();
      });
}

// The first element with a cache key decides. An app element needs just the key, while an image
// element must also be of the local cache kind, so a picture that has a server URL isn't uploaded
// twice.
std::optional<KWClanChatImageTypeMessage> KWClanChatManager::pendingUpload(const KWMessageVM& message) const {
  for (const auto& e : message.elements()) {
    if (e.type == KWMessageElement::App && !e.cacheURL.empty())
      return KWClanChatImageTypeMessage{1, e.cacheURL, e.app.get()};
    if (e.type == KWMessageElement::Image && e.imageKind == KWMessageElement::LocalCache &&
        !e.cacheURL.empty())
      return KWClanChatImageTypeMessage{0, e.cacheURL, {}};
  }
  return std::nullopt;
}

// Builds the app message by the item's type, then takes one of two ways: with a picture through
// cache and upload, else straight to sendMessageElement.
rx::Signal<rx::Unit> KWClanChatManager::shareGameItem(const KWGameShareItem& item,
                                                      const KWChatObjectID& chat) {
  KWAppInfo app;
  app.appID = static_cast<uint32_t>(item.gameId);
  app.openID = item.fromOpenId;
  app.mediaTag = item.mediaTagName;
  app.data = item.messageExt;
  // Set only for formatted and image shares. A link share names its preview by URL, so nothing is
  // uploaded for it.
  std::shared_ptr<platform::ui::Image> picture;
  switch (item.type) {
    case KWGameShareItem::Formatted:
      app.displayType = KWAppInfo::Text;
      app.title = item.title;
      app.message = item.detail;
      picture = item.thumbnail;
      break;
    case KWGameShareItem::Image:
      app.displayType = KWAppInfo::Image;
      picture = item.image;
      break;
    case KWGameShareItem::URL:
      app.displayType = KWAppInfo::Link;
      // An empty link leaves the list of URIs empty instead of adding an empty entry.
      if (!item.shareURL.empty()) app.uris = {item.shareURL};
      if (item.fetchedInfo) {
        app.title = item.fetchedInfo->title;
        const auto content = item.fetchedInfo->content.value_or("");
        // A preview without content shows the link as its text. If no preview was fetched at all,
        // title, message and image stay unset and the link goes alone.
        app.message = content.empty() ? item.shareURL : content;
        app.image = item.fetchedInfo->imageUrlString.value_or("");
      }
      break;
    default:
      break;
  }
  // Returns the upload's own signal, so here the caller learns of a failure.
  if (picture && media_) {
    auto weak = platform::weakSelf(this);
    return media_->cacheImageSignal(picture).flattenMap([weak, chat, app](const KWImageCacheResult& cached) {
      auto self = weak.lock();
      if (!self) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
      return self->createCacheImageMessage(cached, chat,
                                           KWClanChatImageTypeMessage{1, cached.cachedURL, app});
    });
  }
  sendMessageElement(KWMessageElement::ofApp(app), chat);
  // Completes at once and says nothing about the send's outcome, which shows in the message's
  // status.
  return rx::Signal<rx::Unit>::just(rx::Unit());
}

}  // namespace tolvan
