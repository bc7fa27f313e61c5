/*
 * Sends pictures and app messages by showing a local placeholder first, uploading its picture,
 * then swapping the placeholder for a message that names the uploaded file. New pictures, resends,
 * forwards and game shares that carry a picture meet in uploadCacheImageResult; content that needs
 * no upload is stored and sent directly. Store work runs on a private context and hands object ids
 * to the main context, where messages are announced. Turns taken per chat keep pictures in the
 * order they were handed over, although caching and uploads overlap. Running signals live in a
 * shared FollowUps, which their own lambdas reach weakly, so they end with the sender's owning
 * copies.
 */
#include "chat/KWImageMessageSender.h"

#include <unordered_map>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWImageForwardChecks.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "chat/RZWebInfoExtractionService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;
using ImagePtr = std::shared_ptr<platform::ui::Image>;
using Messages = rx::Signal<KWImageMessageSender::MessageList>;

// The uploads' source and file type of a chat picture.
constexpr int64_t kUploadSourceChat = 1;
constexpr int64_t kUploadFileTypeImage = 1;

// A null message stands for both "no id" and "gone from the store by now"; callers test for it
// before going on.
MoxMessage loadOnMain(ObjectContext& main, const std::optional<ObjectID>& id) {
  if (!id) return MoxMessage();
  auto found = kwObjectsWithIDs<MoxMessage>(main, {*id});
  return found.empty() ? MoxMessage() : found.front();
}

// The picture still to upload of a stored element list: the first image or
// app element that knows only its local cache URL.
std::optional<KWChatManagerImageTypeMessage> pendingImageOf(const std::vector<KWMessageElement>& elements) {
  for (const auto& e : elements) {
    // An element without a cache URL has no local picture waiting, so it is passed over even if it
    // is an image.
    if (e.cacheURL.empty()) continue;
    if (e.type == KWMessageElement::Image)
      return KWChatManagerImageTypeMessage{KWChatManagerImageTypeMessage::OwnImage, e.cacheURL, {}};
    if (e.type == KWMessageElement::App)
      return KWChatManagerImageTypeMessage{KWChatManagerImageTypeMessage::AppMessage, e.cacheURL, e.app};
  }
  // resendMessage takes this as "not an upload of mine" and declines the message.
  return std::nullopt;
}

// The placeholder's content: the picture known only by its cache URL.
KWMessageElement placeholderElement(const KWChatManagerImageTypeMessage& image) {
  // The app's own fields go into the placeholder as well, so a later resend can rebuild the whole
  // card from the stored element.
  if (image.messageType == KWChatManagerImageTypeMessage::AppMessage)
    return KWMessageElement::ofApp(image.appMessage, image.cacheURL);
  return kwImageElementFromCache(image.cacheURL);
}

// A forwarded picture's URL on the file server (or outside): an image
// element's own, an app message's image.
std::string remoteURLOf(const KWMessageElement& e) {
  if (e.type == KWMessageElement::App) return e.app->image;
  // Tried in this order: the element's own URL, then the one in its image info; empty when it has
  // neither.
  if (!e.imageURL.empty()) return e.imageURL;
  return e.imageInfo ? e.imageInfo->url : std::string();
}

// A page preview's fields on a link share: the page's text, else `fallback`.
void applyPreview(KWAppInfo& app, const RZWebInfoExtractionItem& info, const std::string& fallback) {
  app.title = info.title;
  // Missing and empty page text are treated alike, so the card shows the fallback instead of a
  // blank line.
  app.message = info.content && !info.content->empty() ? *info.content : fallback;
  app.image = info.imageUrlString.value_or("");
}

// The message that replaces a placeholder once its picture is uploaded. It
// takes the placeholder's create time, so it stays where the picture was
// handed over among the chat's pictures sent in one go instead of moving
// behind those whose uploads are still running; the chat's latest message
// moves to it only from the placeholder it replaces. Its sequence id is its
// own: the placeholder's view model goes as it comes.
MoxMessage replacementOf(const MoxMessage& placeholder, uint64_t userID, ObjectContext& priv) {
  const KWChatObjectID chatID = placeholder.chatObjectID();
  auto chat = MoxChat::fetchChat(chatID, priv);
  // Read before the new message is created, because creating it changes the chat's latest message
  // and time, which are put back below.
  const MoxMessage latestBefore = chat ? chat.latestMessage() : MoxMessage();
  const auto latestTimeBefore = chat ? chat.latestMessageTimeValue() : std::nullopt;
  auto message = KWChatManager::createSendMessageForChat(chatID, userID, priv);
  if (!message) return message;
  message.setCreateTimeValue(placeholder.createTimeValue());
  if (chat) {
    // Example: placeholders A (time 10) and B (time 20), with B the latest. When A's upload ends
    // first, its replacement gets time 10 and B is restored as latest with time 20. When B is
    // replaced, the replacement stays latest and the time remains 20.
    const bool wasLatest =
        latestBefore && latestBefore.object()->objectID() == placeholder.object()->objectID();
    if (latestBefore && !wasLatest) chat.setLatestMessage(latestBefore);
    if (latestBefore) chat.setLatestMessageTimeValue(latestTimeBefore);
  }
  return message;
}

}  // namespace

// Subscriptions still running, by a number unique within this object. Destroying it drops them,
// which is how the work stops when no owning copy of the sender is left.
struct KWImageMessageSender::FollowUps {
  uint64_t nextKey = 0;
  std::unordered_map<uint64_t, platform::Subscription> running;
};

KWImageMessageSender::KWImageMessageSender(std::weak_ptr<KWChatManager> manager,
                                           std::shared_ptr<KWMediaShare> media,
                                           std::shared_ptr<KWImageForwardChecks> forwarding)
    : manager_(std::move(manager)),
      media_(std::move(media)),
      forwarding_(std::move(forwarding)),
      ownedFollowUps_(std::make_shared<FollowUps>()),
      followUps_(ownedFollowUps_) {}

// A copy for use inside signal lambdas. Those lambdas are held by subscriptions stored in
// FollowUps; an owning copy there would make FollowUps keep itself alive. The weak followUps_
// stays set, so keep still works on the copy for as long as an owner exists.
KWImageMessageSender KWImageMessageSender::unowned() const {
  KWImageMessageSender copy = *this;
  copy.ownedFollowUps_.reset();
  return copy;
}

// Subscribes to the signal and holds the subscription until it ends. Once FollowUps is gone the
// signal is not subscribed at all. Errors are swallowed here, so a step that must react to a
// failure has to do so inside the signal.
void KWImageMessageSender::keep(const rx::Signal<rx::Unit>& signal) const {
  auto followUps = followUps_.lock();
  if (!followUps) return;
  const uint64_t key = ++followUps->nextKey;
  std::weak_ptr<FollowUps> weak = followUps;
  // A signal can also end during subscribe, before emplace has stored the entry. With keep called
  // on the main loop, the postponed erase comes after the emplace and finds it.
  auto done = [weak, key] {
    // Later: a subscription may not end itself while it runs.
    platform::dispatchMain([weak, key] {
      if (auto f = weak.lock()) f->running.erase(key);
    });
  };
  followUps->running.emplace(
      key, signal.subscribe([](const rx::Unit&) {}, [done](const platform::Error&) { done(); }, done));
}

void KWImageMessageSender::keepInLine(
    const KWChatObjectID& chat,
    const std::function<rx::Signal<rx::Unit>(const KWImageSendOrder::Turn&)>& steps) const {
  // No follow-ups, nothing runs: a turn taken then would hold the line for good.
  if (!followUps_.lock()) return;
  // The place in line is fixed by this call, before the steps are even built, so the order of
  // keepInLine calls is the order in the chat.
  auto turn = order_->take(chat);
  // Leaving on disposal covers completion, failure and cancellation alike; a picture that fails on
  // the way does not hold up those behind it.
  keep(steps(turn).doDisposed([turn] { KWImageSendOrder::leave(turn); }));
}

void KWImageMessageSender::installHooks(KWChatManager::Hooks& hooks) const {
  // An owning copy on purpose, unlike those in the signals: the hooks keep the follow-ups alive
  // even when the sender they were installed from is gone.
  const KWImageMessageSender self = *this;
  hooks.sendImageElement = [self](const KWMessageElement& e, const KWChatObjectID& chat) {
    return self.sendMessageElement(e, chat);
  };
  hooks.resendImageMessage = [self](const std::shared_ptr<KWMessageVM>& vm) {
    return self.resendMessage(vm);
  };
}

void KWImageMessageSender::sendImage(ImagePtr image, const KWChatObjectID& chat) const {
  if (!image || !media_) return;
  const KWImageMessageSender self = unowned();
  // The turn is taken now, in the order the pictures are handed over; the
  // caching and the upload then run beside the other pictures'.
  keepInLine(chat, [&](const KWImageSendOrder::Turn& turn) {
    // Capturing by reference is fine in the outer lambda, since keepInLine calls it before
    // returning. The inner one runs later and therefore copies what it needs.
    return media_->cacheImageSignal(std::move(image))
        .flattenMap([self, chat, turn](const KWImageCacheResult& cached) {
          return self.createCacheImageMessage(
              cached, chat,
              KWChatManagerImageTypeMessage{KWChatManagerImageTypeMessage::OwnImage, cached.cachedURL}, turn);
        })
        .mapToUnit();
  });
}

Messages KWImageMessageSender::createCacheImageMessage(std::optional<KWImageCacheResult> cached,
                                                       const KWChatObjectID& chat,
                                                       const KWChatManagerImageTypeMessage& image,
                                                       KWImageSendOrder::Turn turn) const {
  // For callers that have just cached a picture and so must have a result. The path that relies on
  // a kept copy calls placeholderThenUpload directly.
  if (!cached) return Messages::error(chatErrorOfCode(KWChatErrorImageMissing));
  return placeholderThenUpload(std::move(cached), chat, image, std::move(turn));
}

// Stores and announces the placeholder, then starts its upload. An empty cached is allowed: the
// upload then looks the picture up by the cache URL in image.
Messages KWImageMessageSender::placeholderThenUpload(std::optional<KWImageCacheResult> cached,
                                                     const KWChatObjectID& chat,
                                                     const KWChatManagerImageTypeMessage& image,
                                                     KWImageSendOrder::Turn turn) const {
  auto manager = manager_.lock();
  if (!manager) return Messages::empty();
  // Read up front and captured by value, so the store step needs neither the manager nor its
  // stream.
  const uint64_t userID = manager->stream().currentUserID();
  const KWMessageElement content = placeholderElement(image);
  const KWImageMessageSender self = unowned();
  auto store = kwStoreStep<std::optional<ObjectID>, MoxMessage>(
      manager->stream().moxStorage(),
      [userID, chat, content](MoxCoreDataStack&, ObjectContext& priv) -> std::optional<ObjectID> {
        auto message = KWChatManager::createSendMessageForChat(chat, userID, priv);
        if (!message) return std::nullopt;
        kwSetOutgoingElement(message, content);
        // The id crosses to the main context, not the message, because a stored object belongs to
        // the context that made it.
        return message.object()->objectID();
      },
      [](ObjectContext& main, std::optional<ObjectID>& id) { return loadOnMain(main, id); });
  // Stored after the placeholders of the pictures handed over before it,
  // however long its own caching took.
  return KWImageSendOrder::inTurn(turn, KWImageSendOrder::Placeholder, std::move(store))
      .flattenMap([self, cached, chat, image, turn](const MoxMessage& placeholder) -> Messages {
        // Time has passed while waiting for the turn, so the manager is locked anew; if it has
        // gone, the signal ends quietly.
        auto manager = self.manager_.lock();
        if (!manager) return Messages::empty();
        if (!placeholder) return Messages::error(chatErrorOfCode(KWChatErrorStoredImageUnreadable));
        // Announced before the upload starts, so the user sees the picture at once.
        manager->announceNewMessages({manager->messageVMWithMoxMessage(placeholder)});
        return self.uploadCacheImageResult(cached, placeholder.object()->objectID(), chat, image, turn);
      });
}

// Uploads the placeholder's picture and puts a sendable message in its place. Steps: find the
// picture, upload it, swap the messages in the store, fill the download library's cache, announce,
// send. The placeholder is passed as an id because it may be deleted while the upload runs.
Messages KWImageMessageSender::uploadCacheImageResult(std::optional<KWImageCacheResult> cached,
                                                      ObjectID placeholder, const KWChatObjectID& chat,
                                                      const KWChatManagerImageTypeMessage& image,
                                                      KWImageSendOrder::Turn turn) const {
  auto manager = manager_.lock();
  if (!manager || !media_) return Messages::empty();
  ImagePtr picture = cached ? cached->resizedOriginal : nullptr;
  // The resized original in the image cache, else the copy a failed upload kept.
  if (!picture) picture = media_->cachedImageOfType(KWImageCacheTypeResizedOriginal, image.cacheURL);
  if (!picture) {
    // Nothing to upload: the placeholder stays, failed, rather than vanishing.
    markFailed(placeholder);
    return Messages::error(chatErrorOfCode(KWChatErrorImageMissing));
  }
  const KWImageMessageSender self = unowned();
  const uint64_t userID = manager->stream().currentUserID();
  // Measured from the picture here, because the uploaded image element needs width and height.
  const auto size = picture->size();
  // Weak, so that a long upload does not keep the store open by itself.
  auto weakStack = std::weak_ptr<MoxCoreDataStack>(manager->stream().moxStorage());
  // What the swap did. An unset placeholderID means nothing was replaced, and the steps after it
  // then send nothing.
  struct Replaced {
    std::optional<KWMessageObjectID> placeholderID;
    std::optional<ObjectID> message;
    KWFileClientUploadItem upload;
  };
  // The error handler sits directly behind the upload, ahead of the swap and the send. It
  // therefore sees upload failures alone; moved further down, it would also treat a failed send as
  // a failed upload and mark a placeholder that has already been replaced.
  return media_->uploadImage(picture, kUploadSourceChat, kUploadFileTypeImage)
      .catchError([self, picture, image, placeholder](const platform::Error& error) {
        // Kept until an upload of it succeeds, so that a resend finds it.
        self.media_->saveImage(picture, image.cacheURL);
        self.markFailed(placeholder);
        // The error is passed on, so the swap and the send below are skipped.
        return rx::Signal<KWFileClientUploadItem>::error(error);
      })
      .flattenMap(
          [self, weakStack, userID, placeholder, size, image, turn](const KWFileClientUploadItem& item) {
            const std::string url = self.media_->downloadURLWithFileName(item.filename, false);
            KWMessageElement uploaded;
            if (image.messageType == KWChatManagerImageTypeMessage::AppMessage) {
              // The card keeps its text and links; its image now points to the file server, and
              // the element is built without the cache URL.
              KWAppInfo app = image.appMessage;
              app.image = url;
              uploaded = KWMessageElement::ofApp(std::move(app));
            } else {
              uploaded = kwImageElementFromUpload(item.filename, item.md5, url, size.width, size.height);
            }
            // The upload ran beside the others'; the replacement is stored and sent
            // after those of the pictures handed over before it, so the server
            // numbers them in that order too.
            auto replace = kwStoreStep<Replaced, Replaced>(
                weakStack,
                [userID, placeholder, item, uploaded](MoxCoreDataStack&, ObjectContext& priv) {
                  // Both ids start unset, so either early return below reports "nothing replaced".
                  Replaced out{std::nullopt, std::nullopt, item};
                  auto found = kwObjectsWithIDs<MoxMessage>(priv, {placeholder});
                  // Removed while uploading: the user no longer wants it sent.
                  if (found.empty()) return out;
                  auto old = found.front();
                  // Must come before the delete: it reads the placeholder's chat and create time
                  // and compares the chat's latest message with it.
                  auto message = replacementOf(old, userID, priv);
                  if (!message) return out;
                  kwSetOutgoingElement(message, uploaded);
                  // Taken while the old message still exists; the manager needs it later to
                  // announce the removal.
                  out.placeholderID = old.messageObjectID();
                  // One save: the placeholder goes as the server copy comes.
                  priv.deleteObject(old.object());
                  out.message = message.object()->objectID();
                  return out;
                },
                [](ObjectContext&, Replaced& r) { return r; });
            return KWImageSendOrder::inTurn(turn, KWImageSendOrder::Send, std::move(replace));
          })
      .flattenMap([self, image, weakStack](const Replaced& r) -> Messages {
        auto manager = self.manager_.lock();
        auto stack = weakStack.lock();
        // An empty list completes the signal normally: a picture removed during its upload is not
        // an error.
        if (!manager || !stack || !r.placeholderID) return Messages::just({});
        // The bubble shows from the cache, without a download.
        const auto& fileName = r.upload.filename;
        // Done before the new message is announced, so that its view model finds both download
        // URLs already filled.
        if (auto thumb = self.media_->cachedImageOfType(KWImageCacheTypeThumbnail, image.cacheURL))
          self.media_->storeImageForURL(thumb, self.media_->downloadURLWithFileName(fileName, true));
        if (auto original = self.media_->cachedImageOfType(KWImageCacheTypeResizedOriginal, image.cacheURL))
          self.media_->storeImageForURL(original, self.media_->downloadURLWithFileName(fileName, false));
        // Comes after the two lookups above, since they may fall back to the copy stored under
        // this very key. It is also reached only after a successful upload, so a failed one keeps
        // its copy for a resend.
        self.media_->removeImageWithKey(image.cacheURL);
        // The old bubble is withdrawn before the new one is announced, so the chat does not show
        // the picture twice.
        manager->deletedMessage({*r.placeholderID});
        MoxMessage message;
        auto& main = *stack->mainContext();
        // The main context is entered explicitly, as this step makes no assumption about the
        // thread it runs on. The wait also guarantees that message is set before the check below.
        main.performAndWait([&] { message = loadOnMain(main, r.message); });
        if (!message) return Messages::just({});
        manager->announceNewMessages({manager->messageVMWithMoxMessage(message)});
        return manager->requestSendMessage(message);
      });
}

// Runs as a follow-up of its own, not as part of the caller's signal, which is about to end with
// an error and would take the status change down with it.
void KWImageMessageSender::markFailed(ObjectID placeholder) const {
  auto manager = manager_.lock();
  if (!manager) return;
  keep(kwStoreStep<bool, rx::Unit>(
      manager->stream().moxStorage(),
      [placeholder](MoxCoreDataStack&, ObjectContext& priv) {
        auto found = kwObjectsWithIDs<MoxMessage>(priv, {placeholder});
        // The user removed it in the meantime, so there is no status left to set.
        if (found.empty()) return false;
        found.front().setStatusValue(MoxMessage::kStatusFailed);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); }));
}

// The result tells whether this class takes charge of the resend. False means the message has no
// picture waiting for upload; true is returned before the work is done and says nothing about its
// success.
bool KWImageMessageSender::resendMessage(const std::shared_ptr<KWMessageVM>& vm) const {
  if (!vm) return false;
  auto pending = pendingImageOf(vm->elements());
  if (!pending) return false;
  auto manager = manager_.lock();
  // Still true: the message is an unsent picture, and declining it would pass it off as something
  // else.
  if (!manager) return true;
  const KWMessageObjectID oldID = vm->messageID();
  const uint64_t userID = manager->stream().currentUserID();
  const KWImageMessageSender self = unowned();
  const KWChatManagerImageTypeMessage image = *pending;
  keep(kwStoreStep<std::optional<ObjectID>, MoxMessage>(
           manager->stream().moxStorage(),
           [oldID, userID](MoxCoreDataStack&, ObjectContext& priv) -> std::optional<ObjectID> {
             auto old = MoxMessage::fetchMessageWithMessageID(oldID, priv);
             if (!old) return std::nullopt;
             // A resend is a new message rather than the old one revived, so it is created like
             // any other outgoing message of the chat.
             auto copy = KWChatManager::createSendMessageForChat(old.chatObjectID(), userID, priv);
             if (!copy) return std::nullopt;
             // The content is copied unchanged, including the cache URL by which the upload finds
             // the kept picture.
             copy.setMessageValue(old.messageValue());
             copy.setMessageTypeValue(old.messageTypeValue());
             copy.setDataValue(old.dataValue());
             // Deleted in the same store step that creates the copy, so the chat does not end up
             // with both or neither.
             priv.deleteObject(old.object());
             return copy.object()->objectID();
           },
           [](ObjectContext& main, std::optional<ObjectID>& id) { return loadOnMain(main, id); })
           .flattenMap([self, oldID, image](const MoxMessage& copy) -> Messages {
             auto manager = self.manager_.lock();
             if (!manager || !copy) return Messages::empty();
             manager->deletedMessage({oldID});
             manager->announceNewMessages({manager->messageVMWithMoxMessage(copy)});
             // No cached result is at hand after a failure, so the picture is looked up by its
             // cache URL. No turn is passed either: a resend does not queue with newly sent
             // pictures.
             return self.uploadCacheImageResult(std::nullopt, copy.object()->objectID(), copy.chatObjectID(),
                                                image);
           })
           .mapToUnit());
  return true;
}

// Sends an existing image or app element to a chat, in one of two ways: with a cache URL the
// picture is local and gets uploaded; without one it is a forward of a file on a server. False
// means nothing was started.
bool KWImageMessageSender::sendMessageElement(const KWMessageElement& element,
                                              const KWChatObjectID& chat) const {
  if (element.type != KWMessageElement::Image && element.type != KWMessageElement::App) return false;
  auto manager = manager_.lock();
  if (!manager || !media_) return false;
  const KWImageMessageSender self = unowned();
  if (!element.cacheURL.empty()) {
    // Has a value in this branch: the type was checked above and the cache URL is not empty, which
    // is what pendingImageOf asks for.
    const auto pending = *pendingImageOf({element});
    // Cached again under a new URL, so this message's upload owns its copy.
    auto original = media_->cachedImageOfType(KWImageCacheTypeResizedOriginal, element.cacheURL);
    if (!original) {
      // Only the copy a failed upload kept, if any: the upload finds it or fails the placeholder.
      keepInLine(chat, [&](const KWImageSendOrder::Turn& turn) {
        return placeholderThenUpload(std::nullopt, chat, pending, turn).mapToUnit();
      });
      return true;
    }
    keepInLine(chat, [&](const KWImageSendOrder::Turn& turn) {
      return media_->cacheImageSignal(original)
          .flattenMap([self, chat, pending, turn](const KWImageCacheResult& cached) {
            // The app content stays that of the element, with just the cache URL exchanged for the
            // new one.
            auto image = pending;
            image.cacheURL = cached.cachedURL;
            return self.createCacheImageMessage(cached, chat, image, turn);
          })
          .mapToUnit();
    });
    return true;
  }
  const std::string remote = remoteURLOf(element);
  // Nothing to point the new message at, or no means to check it.
  if ((remote.empty() && element.thumbnailURL.empty()) || !forwarding_) return false;
  // The full picture is checked if its URL is known, the thumbnail otherwise. Success sends the
  // element as it is, without a new upload; failure looks for a local copy instead.
  keep(forwarding_->headRequest(remote.empty() ? element.thumbnailURL : remote)
           .map([self, element, chat](const rx::Unit&) {
             self.storeAndSendElement(element, chat);
             return rx::Unit();
           })
           .catchError([self, element, chat](const platform::Error&) {
             self.forwardFromLibraryCache(element, chat);
             // The fallback has been started as its own follow-up, so the failed check ends here
             // as handled.
             return rx::Signal<rx::Unit>::empty();
           }));
  return true;
}

void KWImageMessageSender::forwardFromLibraryCache(const KWMessageElement& element,
                                                   const KWChatObjectID& chat) const {
  const std::string remote = remoteURLOf(element);
  std::string found;
  // The full picture is preferred; the thumbnail is better than a message that points at a missing
  // file.
  if (!remote.empty() && media_->hasCachedImageForURL(remote))
    found = remote;
  else if (!element.thumbnailURL.empty() && media_->hasCachedImageForURL(element.thumbnailURL))
    found = element.thumbnailURL;
  if (found.empty()) {
    // Sent unchanged, pointing at the missing file: nothing better is known.
    storeAndSendElement(element, chat);
    return;
  }
  const KWImageMessageSender self = unowned();
  keep(forwarding_->loadCachedImage(found)
           .map([self, element, chat](const ImagePtr& image) {
             // Loading can succeed with null, so this case and the error handler below end in the
             // same way: the element is sent unchanged.
             if (!image) {
               self.storeAndSendElement(element, chat);
             } else if (element.type == KWMessageElement::App) {
               // Uploaded again; the upload sets the new image URL.
               KWAppInfo app = element.app;
               // The placeholder must not carry the URL that just turned out to be missing.
               app.image.clear();
               self.keep(self.cacheThenAppPlaceholder(image, app, chat));
             } else {
               // Takes its turn now, when the picture has loaded, not when the forward was
               // requested.
               self.sendImage(image, chat);
             }
             return rx::Unit();
           })
           .catchError([self, element, chat](const platform::Error&) {
             self.storeAndSendElement(element, chat);
             return rx::Signal<rx::Unit>::empty();
           }));
}

// The path without a placeholder: the element already names its remote picture or has none to
// upload, so the message is stored in its final form, announced and sent.
void KWImageMessageSender::storeAndSendElement(const KWMessageElement& element,
                                               const KWChatObjectID& chat) const {
  auto manager = manager_.lock();
  if (!manager) return;
  const uint64_t userID = manager->stream().currentUserID();
  // The signal holds the manager weakly, so a pending store step does not prolong its life.
  std::weak_ptr<KWChatManager> weak = manager_;
  keep(kwStoreStep<std::optional<ObjectID>, MoxMessage>(
           manager->stream().moxStorage(),
           [userID, chat, element](MoxCoreDataStack&, ObjectContext& priv) -> std::optional<ObjectID> {
             auto message = KWChatManager::createSendMessageForChat(chat, userID, priv);
             if (!message) return std::nullopt;
             kwSetOutgoingElement(message, element);
             return message.object()->objectID();
           },
           [](ObjectContext& main, std::optional<ObjectID>& id) { return loadOnMain(main, id); })
           .flattenMap([weak](const MoxMessage& message) -> Messages {
             auto me = weak.lock();
             if (!me || !message) return Messages::empty();
             me->announceNewMessages({me->messageVMWithMoxMessage(message)});
             // Its own error path marks the message failed.
             return me->requestSendMessage(message);
           })
           .mapToUnit());
}

void KWImageMessageSender::populateCommonFieldsOfAppMessage(KWAppInfo& app, const KWGameShareItem& item) {
  // A negative id wraps around: -1 becomes 4294967295.
  app.appID = static_cast<uint32_t>(item.gameId);
  app.openID = item.fromOpenId;
  app.mediaTag = item.mediaTagName;
  app.data = item.messageExt;
}

// Builds an app message from the item and sends it. Apart from the link whose preview is still to
// be fetched, a share without a picture to cache is sent during this call; the other cases start
// their work inside the returned signal, so the caller has to subscribe to it.
rx::Signal<rx::Unit> KWImageMessageSender::shareGameItem(const KWGameShareItem& item,
                                                         const KWChatObjectID& chat) const {
  KWAppInfo app;
  populateCommonFieldsOfAppMessage(app, item);
  ImagePtr image;
  switch (item.type) {
    case KWGameShareItem::URL: {
      if (!item.shareURL.empty()) app.uris = {item.shareURL};
      app.displayType = KWAppInfo::Link;
      if (item.fetchedInfo) {
        applyPreview(app, *item.fetchedInfo, item.shareURL);
        // Leaves image null, so the link is sent at the bottom like a card without a picture.
        break;
      }
      // Without a preview service the link goes out with its address and the common fields.
      if (!linkPreview_) break;
      const KWImageMessageSender self = unowned();
      const auto preview = linkPreview_;
      const std::string page = item.shareURL;
      return rx::Signal<rx::Unit>::create(
          [self, preview, page, app, chat](const rx::Subscriber<rx::Unit>& subscriber) {
            // Sending waits for the preview, as the title, text and image come from it.
            preview->extractWebInfoForURL(
                page, [self, app, chat, subscriber](const std::shared_ptr<RZWebInfoExtractionItem>& info,
                                                    const std::optional<platform::Error>& error) {
                  KWAppInfo filled = app;
                  if (info) {
                    // The same fallback as with a preview fetched earlier: the page's address, or
                    // empty text when there is none.
                    applyPreview(filled, *info, filled.uris.empty() ? std::string() : filled.uris.front());
                  } else if (error) {
                    KWLog::KWLogInfoSelf(KWLogSource::instance("KWChatManager", nullptr), "shareGameItem",
                                         KWLogLevelError, "Link preview failed: %@", error->describe());
                  }
                  // Sent with what is known, also when the preview failed.
                  self.sendAppElement(filled, chat);
                  // Reported after the message was handed over, so an error from this signal means
                  // the preview is missing, not that nothing was sent.
                  if (error) {
                    subscriber.sendError(*error);
                  } else {
                    subscriber.sendNext(rx::Unit());
                    subscriber.sendCompleted();
                  }
                });
            return rx::Disposable();
          });
    }
    case KWGameShareItem::Image:
      app.displayType = KWAppInfo::Image;
      image = item.image;
      break;
    case KWGameShareItem::Formatted:
      app.displayType = KWAppInfo::Text;
      app.title = item.title;
      app.message = item.detail;
      image = item.thumbnail;
      break;
    // An unset type (0) or an unknown one is still sent, with the common fields alone.
    default:
      break;
  }
  // A card or picture share without an image, or without a media share to cache it, is sent at
  // once in the form built so far.
  if (image && media_) return cacheThenAppPlaceholder(std::move(image), app, chat);
  sendAppElement(app, chat);
  // Tells that the message was handed to the manager, not that it was delivered.
  return rx::Signal<rx::Unit>::just(rx::Unit());
}

// Needs media_; the paths that lead here have checked it. The card takes no turn, so unlike
// sendImage it does not wait for the chat's other pictures.
rx::Signal<rx::Unit> KWImageMessageSender::cacheThenAppPlaceholder(ImagePtr image, const KWAppInfo& app,
                                                                   const KWChatObjectID& chat) const {
  const KWImageMessageSender self = unowned();
  return media_->cacheImageSignal(std::move(image))
      .flattenMap([self, app, chat](const KWImageCacheResult& cached) {
        return self.createCacheImageMessage(
            cached, chat,
            KWChatManagerImageTypeMessage{KWChatManagerImageTypeMessage::AppMessage, cached.cachedURL, app});
      })
      .mapToUnit();
}

// Goes through the manager's general entry for elements; when the manager is gone the message is
// dropped silently.
void KWImageMessageSender::sendAppElement(const KWAppInfo& app, const KWChatObjectID& chat) const {
  if (auto manager = manager_.lock()) manager->sendMessageElement(KWMessageElement::ofApp(app), chat);
}

}  // namespace tolvan
