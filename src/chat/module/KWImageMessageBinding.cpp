#include "chat/module/KWImageMessageBinding.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWImageForwardChecks.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/RZWebInfoExtractionService.h"
#include "hub/KWClientStream.h"
#include "media/KWHubMediaShare.h"
#include "media/KWImageManager.h"
#include "platform/foundation/URL.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// HEAD through the hub's web service; the picture from the session's image
// manager (its caches, else a download).
class HubForwardChecks final : public KWImageForwardChecks {
 public:
  explicit HubForwardChecks(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<rx::Unit> headRequest(const std::string& url) override {
    auto hub = hub_.lock();
    auto parsed = platform::URL::parse(url);
    if (!hub || !hub->webService() || !parsed)
      return rx::Signal<rx::Unit>::error(
          platform::Error::described(platform::kURLErrorDomain, -1000, "Not a URL"));
    return hub->webService()->requestWithURL(*parsed, "HEAD", nlohmann::json::object()).mapToUnit().take(1);
  }

  rx::Signal<ImagePtr> loadCachedImage(const std::string& url) override {
    auto hub = hub_.lock();
    if (!hub || !hub->manager<KWImageManager>() || !platform::URL::parse(url))
      return rx::Signal<ImagePtr>::just(nullptr);
    return hub->manager<KWImageManager>()->imageWithURL(url).take(1).catchError(
        [](const platform::Error&) { return rx::Signal<ImagePtr>::just(nullptr); });
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

KWImageMessageParts bindImageMessages(const std::weak_ptr<KWClientStream>& weakHub,
                                      const std::shared_ptr<KWChatManager>& chat) {
  if (!chat) return {};
  // The session's image manager and file client, through the hub.
  auto media = std::make_shared<KWHubMediaShare>(weakHub);
  auto sender =
      std::make_shared<KWImageMessageSender>(chat, media, std::make_shared<HubForwardChecks>(weakHub));
  sender->setLinkPreviewService(std::shared_ptr<const RZWebInfoExtractionService>(
      &RZWebInfoExtractionService::sharedInstance(), [](const RZWebInfoExtractionService*) {}));
  // Beside the hooks already installed (the search binding's).
  auto hooks = chat->hooks();
  sender->installHooks(hooks);
  chat->setHooks(std::move(hooks));
  return {std::make_shared<KWMessageHistoryPager>(chat), std::move(sender), std::move(media)};
}

}  // namespace tolvan
