/*
 * Builds the table of functions through which the forum code reaches the user's session: a session
 * key, the choice of servers, a picture store and the image upload. Hooks that need the hub hold
 * it weakly and lock it when they run, so the table does not keep a closed session alive. Saving
 * and loading share one store, with memory in front of PNG files in the user's folder. Uploading
 * bypasses that store and yields download addresses.
 */
#include "app/KWForumV2Hooks.h"

#include <map>

#include "app/KWImageMessageHooks.h"
#include "chat/KWFileServerUpload.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

constexpr const char* kImageFolder = "ForumV2Images";

// Keys are "forumV2Adhoc_" and a UUID; anything else never names a file.
bool isSafeKey(const std::string& key) {
  // The key becomes part of a file path, so dots and slashes must fail here. A regular key has 13
  // characters of prefix and 36 of UUID, 49 in all, within the limit of 64.
  if (key.empty() || key.size() > 64) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// The pictures of one user: memory first, then the user's folder.
struct PictureStore {
  // Nothing removes entries; the map lives as long as the two hooks that share it.
  std::map<std::string, ImagePtr> memory;
};

// An empty result means no login, no configuration or no address. The path is left off in that
// case so that the caller can test for empty().
std::string fileServerBase(const KWClientStream& hub) {
  auto login = hub.managerLogin();
  auto config = login ? login->serverConfig() : nullptr;
  std::string base = config ? config->fileServer() : std::string();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? std::string() : base + kKWFileServerPath;
}

}  // namespace

ForumV2ManagerHooks makeForumV2Hooks(const std::weak_ptr<KWClientStream>& weakHub) {
  ForumV2ManagerHooks h;
  h.sessionKey = [weakHub]() -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    if (!hub || !hub->managerLogin())
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    return hub->managerLogin()->sessionKeyForAppID(kForumV2AppID);
  };
  h.useTestServers = [] { return imServerUseTest(); };
  auto store = std::make_shared<PictureStore>();
  h.saveImage = [weakHub, store](const ImagePtr& image, const std::string& key) {
    auto hub = weakHub.lock();
    if (!image || !hub || !isSafeKey(key)) return;
    // Memory is filled before encoding, so a picture that cannot be written to disk is still found
    // through these hooks.
    store->memory[key] = image;
    if (auto png = platform::ui::encodePNG(*image); png && hub->managerFile())
      hub->managerFile()->writeToUserDisk(std::string(kImageFolder) + "/" + key + ".png",
                                          platform::Bytes(png->begin(), png->end()));
  };
  h.savedImage = [weakHub, store](const std::string& key) -> ImagePtr {
    if (!isSafeKey(key)) return nullptr;
    // A picture in memory is returned even when the hub is gone; only the disk needs it.
    if (auto it = store->memory.find(key); it != store->memory.end()) return it->second;
    auto hub = weakHub.lock();
    if (!hub || !hub->managerFile()) return nullptr;
    auto bytes = hub->managerFile()->loadFromUserDisk(std::string(kImageFolder) + "/" + key + ".png");
    if (!bytes) return nullptr;
    auto image = platform::ui::decodeImage(std::span<const uint8_t>(bytes->data(), bytes->size()));
    // Only a decoded picture is remembered, so a missing or unreadable file is tried again on the
    // next call.
    if (image) store->memory[key] = image;
    return image;
  };
  h.loadAsset = [](const std::string&) { return rx::SignalProducer<ImagePtr>::value(nullptr); };
  h.uploadImages = [weakHub](const std::vector<ImagePtr>& images) {
    using Urls = std::vector<std::string>;
    // Deferred so that the hub, server address and login are read when the upload starts, not when
    // the producer is made.
    return rx::SignalProducer<Urls>::defer([weakHub, images]() -> rx::SignalProducer<Urls> {
      auto hub = weakHub.lock();
      if (!hub) return rx::SignalProducer<Urls>::error(KWErrorUtility::nilParamError());
      const std::string base = fileServerBase(*hub);
      // Nothing to upload, or nowhere to send it, completes with an empty list; a hub that is gone
      // is an error instead.
      if (base.empty() || images.empty() || !images.front()) return rx::SignalProducer<Urls>::value({});
      // Only the first picture is sent, so the result holds at most one address.
      auto png = platform::ui::encodePNG(*images.front());
      if (!png) return rx::SignalProducer<Urls>::value({});
      KWFileServerUploadRequest request;
      request.serverURL = base;
      request.sender = hub->currentUserID();
      // The web session key goes only into the upload's form, never a log line.
      if (auto login = hub->managerLogin(); login && login->sessionKey())
        request.token = *login->sessionKey();
      const auto agent = KWWebUtility::userAgentEnvironment();
      request.version = agent.shortVersion;
      request.model = agent.deviceModel;
      request.content = platform::Bytes(png->begin(), png->end());
      return rx::toProducer(KWFileServerUpload::upload(std::move(request)))
          .map([base](const KWFileClientUploadItem& item) {
            return Urls{base + "/download/" + item.filename};
          });
    });
  };
  return h;
}

}  // namespace tolvan
