/*
 * Builds the callbacks through which the forum manager reaches the login, image and file managers.
 * Those that need the hub hold it weakly and look it up on each use, so the hooks never keep it
 * alive. When the hub or a manager is gone, the session key and the upload answer with an error,
 * while saving a picture does nothing and reading one gives null.
 */
#include "forumv2/module/KWForumV2ManagerBinding.h"

#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/model/KWImageOrAsset.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/ui/Image.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Keys are "forumV2Adhoc_" and a UUID; anything else never names a picture.
bool isSafeKey(const std::string& key) {
  // A generated key has 13 characters of prefix and 36 of UUID text, 49 in all, so it fits under
  // the limit of 64.
  if (key.empty() || key.size() > 64) return false;
  // Dots and slashes fail here, so a key like "../a" reaches no store. The cast is needed because
  // isalnum is undefined for negative char values.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

ForumV2ManagerHooks makeForumV2ManagerHooks(const std::weak_ptr<KWClientStream>& weakHub) {
  ForumV2ManagerHooks h;
  h.sessionKey = [weakHub]() -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    if (!hub || !hub->manager<KWLoginManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    return hub->manager<KWLoginManager>()->sessionKeyForAppID(kForumV2AppID);
  };
  h.useTestServers = [] { return imServerUseTest(); };
  // Draft pictures are the image manager's saved pictures (memory, then the
  // user's saved store); uploads go through the file client.
  h.saveImage = [weakHub](const ImagePtr& image, const std::string& key) {
    auto hub = weakHub.lock();
    if (image && hub && hub->manager<KWImageManager>() && isSafeKey(key))
      hub->manager<KWImageManager>()->saveImage(image, key);
  };
  h.savedImage = [weakHub](const std::string& key) -> ImagePtr {
    auto hub = weakHub.lock();
    if (!hub || !hub->manager<KWImageManager>() || !isSafeKey(key)) return nullptr;
    return hub->manager<KWImageManager>()->savedImageForKey(key);
  };
  // A draft names its photos by their identifier in the library's index.
  h.loadAsset = KWAssetsManagerV2::assetImageLoader();
  h.uploadImages = [weakHub](const std::vector<ImagePtr>& images) {
    using Urls = std::vector<std::string>;
    // Deferring moves the hub lookup to the moment the upload starts, and the captured copy of the
    // list keeps the pictures alive until then.
    return rx::SignalProducer<Urls>::defer([weakHub, images]() -> rx::SignalProducer<Urls> {
      auto hub = weakHub.lock();
      if (!hub || !hub->manager<KWFileClientManager>())
        return rx::SignalProducer<Urls>::error(KWErrorUtility::nilParamError());
      std::vector<KWImageOrAsset> items;
      // Null pictures are skipped: a list of three with one null sends two items.
      for (const auto& image : images)
        if (image) items.push_back(KWImageOrAsset::withImage(image));
      return rx::toProducer(hub->manager<KWFileClientManager>()->uploadImages(items));
    });
  };
  return h;
}

}  // namespace tolvan
