#include "media/KWQRCodeManager.h"

#include "app/core/KWClientStream.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageContext.h"
#include "store/KWUserManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

namespace {
constexpr const char* kQRLinkHost = "qr";
}  // namespace

KWQRCodeManager::KWQRCodeManager(KWClientStream& stream) : KWQRCodeManager(stream, Hooks{}) {}

KWQRCodeManager::KWQRCodeManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWQRCodeManager"),
      hooks_(std::move(hooks)),
      qrQueue_(std::make_shared<platform::SerialQueue>("com.tolvan.qrcode")) {}

KWQRCodeManager::~KWQRCodeManager() = default;

std::string KWQRCodeManager::linkPrefix() {
  auto config = platform::Configuration::current();
  return config ? config->string("qrcode.linkPrefix", kDefaultLinkPrefix) : kDefaultLinkPrefix;
}

std::shared_ptr<KWQRCodeItem> KWQRCodeManager::qrcodeItemForUserID(uint64_t userID) const {
  return std::make_shared<KWQRCodeItem>(KWQRCodeItem::kTypeUser, userID);
}

std::shared_ptr<KWQRCodeItem> KWQRCodeManager::qrcodeItemForDiscussion(uint64_t discussionID) const {
  return std::make_shared<KWQRCodeItem>(KWQRCodeItem::kTypeGroup, discussionID);
}

std::shared_ptr<KWQRCodeItem> KWQRCodeManager::qrcodeItemForCurrentUser() const {
  return qrcodeItemForUserID(stream().currentUserID());
}

std::optional<std::string> KWQRCodeManager::qrcodeContentForItem(const KWQRCodeItem& item) const {
  if (item.type() >= KWQRCodeItem::kTypeLogin && item.type() <= KWQRCodeItem::kTypeGroup)
    return linkPrefix() + item.toHexString();
  if (item.type() == KWQRCodeItem::kTypeWeb) return item.url();
  return std::nullopt;
}

std::shared_ptr<KWQRCodeItem> KWQRCodeManager::qrcodeItemFromQRCodeMessage(const std::string& text) const {
  const std::string prefix = linkPrefix();
  if (prefix.empty() || text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
    return nullptr;
  return KWQRCodeItem::itemFromHexString(std::string_view(text).substr(prefix.size()));
}

std::string KWQRCodeManager::cacheKeyForItem(const KWQRCodeItem& item) const {
  switch (item.type()) {
    case KWQRCodeItem::kTypeUser:
      return "user_" + std::to_string(item.relatedID().value_or(0));
    case KWQRCodeItem::kTypeGroup:
      return "group_" + std::to_string(item.relatedID().value_or(0));
    case KWQRCodeItem::kTypeWeb:
      return "web_" + item.url().value_or("");
    default:
      return "";
  }
}

rx::Signal<ImagePtr> KWQRCodeManager::qrcodeImageForItem(const std::shared_ptr<const KWQRCodeItem>& item) {
  if (!item) return rx::Signal<ImagePtr>::error(kNilParamError());
  const std::string key = cacheKeyForItem(*item);
  if (auto cached = qrcodeCache_.find(key); cached != qrcodeCache_.end())
    return rx::Signal<ImagePtr>::just(cached->second);
  const auto content = qrcodeContentForItem(*item);
  if (!content) return rx::Signal<ImagePtr>::error(KWErrorUtility::nilResultError());
  auto icon = platform::ui::ImageAssets::shared().named("qv_ic_qrcode_logo");
  auto weak = weakSelf(this);
  const std::string text = *content;
  auto queue = qrQueue_;
  return rx::Signal<ImagePtr>::create(
      [weak, key, text, icon, queue](const rx::Subscriber<ImagePtr>& subscriber) {
        // Drawn on the QR queue, answered on the main loop.
        queue->asyncThenMain<ImagePtr>(
            [text, icon]() -> ImagePtr {
              auto code = KWQRCodeDetector::genQRCode(text, {kImageSide, kImageSide});
              if (!code) return nullptr;
              platform::ui::ImageContext context({kImageSide, kImageSide}, 1, true);
              context.fill(platform::ui::Color::whiteColor(), {0, 0, kImageSide, kImageSide});
              context.drawImage(*code, {0, 0, kImageSide, kImageSide});
              if (icon) context.drawImage(*icon, {176, 176, 128, 128});
              return context.image();
            },
            [weak, key, subscriber](ImagePtr composed) {
              if (!composed) {
                subscriber.sendError(KWErrorUtility::nilResultError());
                return;
              }
              if (auto self = weak.lock()) self->qrcodeCache_[key] = composed;
              subscriber.sendNext(composed);
              subscriber.sendCompleted();
            });
        return rx::Disposable();
      });
}

rx::Signal<rx::Unit> KWQRCodeManager::navigateWithItem(const std::shared_ptr<const KWQRCodeItem>& item) {
  if (!item || item->type() != KWQRCodeItem::kTypeUser || !item->relatedID())
    return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
  const uint64_t userID = *item->relatedID();
  auto navigate = hooks_.navigateToUserProfile;
  if (!navigate) return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
  const auto& users = stream().managerUser();
  auto refresh = users ? users->updateInfoForUserIDs(KWUserManager::InfoKind::Full, {userID})
                       : rx::Signal<rx::Unit>::just(rx::Unit());
  // A refresh that fails still opens the profile, with what is stored.
  return refresh.catchError([](const platform::Error&) { return rx::Signal<rx::Unit>::just(rx::Unit()); })
      .take(1)
      .flattenMap([navigate, userID](const rx::Unit&) { return navigate(userID); });
}

std::optional<bool> KWQRCodeManager::appLaunchHandleAppOpenURL(const std::string& url) {
  const std::string prefix = KWClientStream::zubURLScheme() + "://" + kQRLinkHost + "/";
  if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return false;
  auto item = KWQRCodeItem::itemFromHexString(std::string_view(url).substr(prefix.size()));
  navigateWithItem(item).subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
  return true;
}

}  // namespace tolvan
