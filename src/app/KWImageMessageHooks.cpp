#include "app/KWImageMessageHooks.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWImageCacheMediaShare.h"
#include "chat/KWImageForwardChecks.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/RZWebInfoExtractionService.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/URL.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "webapi/KWWebService.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// HEAD through the hub's web service; the library's cached picture loaded
// with failed URLs retried.
class HubForwardChecks final : public KWImageForwardChecks {
 public:
  HubForwardChecks(std::weak_ptr<KWClientStream> hub,
                   std::shared_ptr<platform::webimage::WebImageManager> library)
      : hub_(std::move(hub)), library_(std::move(library)) {}

  rx::Signal<rx::Unit> headRequest(const std::string& url) override {
    auto hub = hub_.lock();
    auto parsed = platform::URL::parse(url);
    if (!hub || !hub->webService() || !parsed)
      return rx::Signal<rx::Unit>::error(
          platform::Error::described(platform::kURLErrorDomain, -1000, "Not a URL"));
    return hub->webService()->requestWithURL(*parsed, "HEAD", nlohmann::json::object()).mapToUnit().take(1);
  }

  rx::Signal<ImagePtr> loadCachedImage(const std::string& url) override {
    auto parsed = platform::URL::parse(url);
    if (!parsed) return rx::Signal<ImagePtr>::just(nullptr);
    auto library = library_;
    const platform::URL target = *parsed;
    return rx::Signal<ImagePtr>::create([library, target](const rx::Subscriber<ImagePtr>& subscriber) {
      auto op = library->loadImage(
          target, platform::webimage::WebImageRetryFailed,
          [subscriber](const ImagePtr& image, const std::optional<platform::Error>&,
                       platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
            subscriber.sendNext(image);
            subscriber.sendCompleted();
          });
      return rx::Disposable::action([op] {
        if (op) op->cancel();
      });
    });
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::webimage::WebImageManager> library_;
};

// The file server's address ("scheme://host[:port]" of the server
// configuration) with the protocol's path.
std::string fileServerURL(const KWClientStream& hub) {
  auto login = hub.managerLogin();
  auto config = login ? login->serverConfig() : nullptr;
  std::string base = config ? config->fileServer() : std::string();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? std::string() : base + kKWFileServerPath;
}

}  // namespace

KWImageMessageParts bindImageMessages(const std::weak_ptr<KWClientStream>& weakHub,
                                      std::shared_ptr<platform::webimage::ImageCache> cache,
                                      std::shared_ptr<platform::webimage::WebImageManager> library) {
  auto hub = weakHub.lock();
  if (!hub || !hub->managerChatNew()) return {};
  const auto& chat = hub->managerChatNew();
  if (!cache) cache = std::make_shared<platform::webimage::ImageCache>();
  if (!library) library = platform::webimage::WebImageManager::shared();

  auto uploadContext = [weakHub] {
    KWFileServerUploadRequest request;
    auto hub = weakHub.lock();
    if (!hub) return request;
    request.serverURL = fileServerURL(*hub);
    request.sender = hub->currentUserID();
    // The web session key goes only into the upload's form, never a log line.
    if (auto login = hub->managerLogin(); login && login->sessionKey()) request.token = *login->sessionKey();
    const auto agent = KWWebUtility::userAgentEnvironment();
    request.version = agent.shortVersion;
    request.model = agent.deviceModel;
    return request;
  };
  auto media = std::make_shared<KWImageCacheMediaShare>(cache, library, uploadContext);
  auto sender = std::make_shared<KWImageMessageSender>(chat, media,
                                                       std::make_shared<HubForwardChecks>(weakHub, library));
  sender->setLinkPreviewService(std::shared_ptr<const RZWebInfoExtractionService>(
      &RZWebInfoExtractionService::sharedInstance(), [](const RZWebInfoExtractionService*) {}));
  // Beside the hooks already installed (the search binding's).
  auto hooks = chat->hooks();
  sender->installHooks(hooks);
  chat->setHooks(std::move(hooks));
  return {std::make_shared<KWMessageHistoryPager>(chat), std::move(sender), std::move(media)};
}

}  // namespace tolvan
