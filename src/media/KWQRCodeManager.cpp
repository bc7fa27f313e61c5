/*
 * Turns a user, a group or a web address into the text and picture of a QR code, and turns scanned
 * texts and app links back into items that can open a screen. On the way out, an item gives its
 * text, composeCode draws that text on a serial queue, and the main loop receives the picture and
 * caches it. On the way in, a hex payload becomes an item and navigateWithItem picks the chat or
 * profile route for it. Pictures outlive a call in two places: the cost-limited cache and the
 * separately kept store-page code.
 */
#include "media/KWQRCodeManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageContext.h"
#include "platform/webimage/ImageMemoryCache.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWDiscussions.h"
#include "ports/KWProfileRoutes.h"
#include "store/KWUserManager.h"
#include "store/MoxChat.h"
#include "ui/ports/KWNavigator.h"
#include "util/KWErrorUtility.h"
#include "util/StringUtilities.h"

namespace tolvan {

namespace {

constexpr const char* kQRLinkHost = "qr";

// "scheme://host" of a host-table entry, else the fallback.
std::string serviceBase(std::string_view name, std::string_view fallback) {
  // Read from the Live environment at each call, so nothing here remembers a host. An entry with
  // an empty host counts as missing and gives the fallback.
  auto config = platform::Configuration::current();
  auto service = config->service(platform::Environment::Live, name);
  if (!service || service->host.empty()) return std::string(fallback);
  return service->baseURL();
}

}  // namespace

// The queue is shared because a drawing still under way holds it too, and may outlast the manager.
// At 480 × 480 × 4 = 921600 bytes a picture, the cache limit of 10240000 leaves room for 11 of
// them.
KWQRCodeManager::KWQRCodeManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator)
    : KWManager(stream, "KWQRCodeManager"),
      navigator_(std::move(navigator)),
      qrQueue_(std::make_shared<platform::SerialQueue>("com.tolvan.qrcode")),
      qrcodeCache_(std::make_unique<platform::webimage::ImageMemoryCache>(kCacheCostLimit)) {}

// Defined here because the header only forward-declares ImageMemoryCache, and the unique_ptr needs
// the complete type to delete it.
KWQRCodeManager::~KWQRCodeManager() = default;

size_t KWQRCodeManager::qrcodeCacheCost() const {
  return qrcodeCache_->cost();
}

// The item stores a signed id, so one above the int64 maximum turns negative here;
// navigateWithItem casts it back to the same unsigned value.
KWQRCodeManager::ItemPtr KWQRCodeManager::qrcodeItemForUserID(uint64_t userID) const {
  return KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeUser, static_cast<int64_t>(userID));
}

KWQRCodeManager::ItemPtr KWQRCodeManager::qrcodeItemForDiscussion(uint64_t discussionID) const {
  return KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeGroup, static_cast<int64_t>(discussionID));
}

KWQRCodeManager::ItemPtr KWQRCodeManager::qrcodeItemForCurrentUser() const {
  return qrcodeItemForUserID(stream().currentUserID());
}

// Writing and scanning codes both go through this prefix and must keep agreeing on it: a text
// under another host is no longer read as a payload.
std::string KWQRCodeManager::qrcodeLinkPrefix() {
  return serviceBase("qrCard", "http://qr.tolvan.test") + "/";
}

std::optional<std::string> KWQRCodeManager::qrcodeContentForItem(const KWQRCodeItem& item) {
  // The range test relies on login, user and group being the consecutive types 1, 2 and 3. User
  // 123 gives the prefix followed by "0802107b".
  if (item.type() >= KWQRCodeItem::kTypeLogin && item.type() <= KWQRCodeItem::kTypeGroup)
    return qrcodeLinkPrefix() + item.toHexString();
  if (item.type() == KWQRCodeItem::kTypeWeb && item.url()) return item.url()->absoluteString();
  return std::nullopt;
}

KWQRCodeManager::ItemPtr KWQRCodeManager::qrcodeItemFromQRCodeMessage(const std::string& text) {
  const std::string prefix = qrcodeLinkPrefix();
  // Must come before the URL test: the app's own codes are URLs as well and would otherwise come
  // back as web items. Once the prefix matches, a bad payload gives null and is not tried as a
  // link.
  if (text.starts_with(prefix))
    return KWQRCodeItem::itemFromHexString(std::string_view(text).substr(prefix.size()));
  if (isValidURL(text)) return KWQRCodeItem::itemWithURL(platform::URL::parse(text));
  return nullptr;
}

// The word in front keeps kinds apart, since user 5 and group 5 are different codes: "user_5" and
// "group_5". A missing id is written as 0.
std::string KWQRCodeManager::cacheKeyForItem(const KWQRCodeItem& item) {
  switch (item.type()) {
    case KWQRCodeItem::kTypeUser:
      return "user_" + std::to_string(item.relatedID().value_or(0));
    case KWQRCodeItem::kTypeGroup:
      return "group_" + std::to_string(item.relatedID().value_or(0));
    case KWQRCodeItem::kTypeWeb:
      return "web_" + (item.url() ? item.url()->absoluteString() : std::string());
    default:
      return "";
  }
}

KWQRCodeManager::Params KWQRCodeManager::paramsFromItem(const KWQRCodeItem& item) {
  return {{"data", item.toHexString()}};
}

// Params is a vector of pairs, not a map, so the parameters keep the order in which they were
// added. Escaping keeps a value from breaking out of its pair: "a&b=c d#e" becomes
// "a%26b%3Dc+d%23e".
std::string KWQRCodeManager::URLWithBase(const std::string& base, const Params& params) {
  std::string out = base + "?";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += "&";
    out += platform::formEscape(params[i].first) + "=" + platform::formEscape(params[i].second);
  }
  return out;
}

std::string KWQRCodeManager::qrcodeLinkForItem(const KWQRCodeItem& item) {
  auto params = paramsFromItem(item);
  params.emplace_back("type", "zub");
  return URLWithBase(serviceBase("qrImage", "http://qr-image.tolvan.test") + "/image", params);
}

std::string KWQRCodeManager::qrcodeCallbackLinkForItem(const KWQRCodeItem& item) {
  return URLWithBase(serviceBase("shareCallback", "https://share.tolvan.test") + "/zub",
                     paramsFromItem(item));
}

// Touches no member, which is what lets it run on the queue while the main loop uses the manager.
KWQRCodeManager::ImagePtr KWQRCodeManager::composeCode(const std::string& content,
                                                       const ImagePtr& centerIcon) {
  auto code = KWQRCodeDetector::genQRCode(content, {kCodeSide, kCodeSide});
  if (!code) return nullptr;
  // Scale 1 makes a point one pixel, so the picture is 480 pixels wide on any screen.
  platform::ui::ImageContext context({kCodeSide, kCodeSide}, 1, true);
  context.fill(platform::ui::Color::whiteColor(), {0, 0, kCodeSide, kCodeSide});
  context.drawImage(*code, {0, 0, kCodeSide, kCodeSide});
  if (centerIcon) {
    // The icon keeps its proportions inside the middle square.
    const auto size = centerIcon->size();
    // The smaller ratio wins so that both sides fit: a 256 × 128 icon gets min(0.5, 1) = 0.5 and
    // is drawn 128 × 64 at (176, 208). An icon without area gets 0, which avoids dividing by zero.
    const double fit =
        size.width > 0 && size.height > 0 ? std::min(kIconSide / size.width, kIconSide / size.height) : 0;
    const double w = size.width * fit, h = size.height * fit;
    context.drawImage(*centerIcon, {(kCodeSide - w) / 2, (kCodeSide - h) / 2, w, h});
  }
  return context.image();
}

rx::Signal<KWQRCodeManager::ImagePtr> KWQRCodeManager::qrcodeImageForItem(const ItemPtr& item) {
  return qrcodeImageForItem(item, platform::ui::ImageAssets::shared().named(kDefaultIconName));
}

rx::Signal<KWQRCodeManager::ImagePtr> KWQRCodeManager::qrcodeImageForItem(const ItemPtr& item,
                                                                          const ImagePtr& centerIcon) {
  if (!item) return rx::Signal<ImagePtr>::error(KWErrorUtility::nilParamError());
  const std::string key = cacheKeyForItem(*item);
  // The cache is looked up when the method is called, not when the signal is subscribed to; a hit
  // needs neither the queue nor the main loop.
  if (auto cached = qrcodeCache_->image(key)) return rx::Signal<ImagePtr>::just(cached);
  const auto content = qrcodeContentForItem(*item);
  if (!content) return rx::Signal<ImagePtr>::error(KWErrorUtility::nilResultError());
  auto weak = platform::weakSelf(this);
  auto queue = qrQueue_;
  // The lambdas hold the manager weakly and copy all else they need. If the manager is gone when
  // the drawing ends, the subscriber still gets its picture and only the caching is skipped.
  return rx::Signal<ImagePtr>::create(
      [weak, queue, key, text = *content, centerIcon](const rx::Subscriber<ImagePtr>& subscriber) {
        queue->asyncThenMain<ImagePtr>([text, centerIcon] { return composeCode(text, centerIcon); },
                                       [weak, key, subscriber](ImagePtr image) {
                                         if (!image)
                                           return subscriber.sendError(KWErrorUtility::nilResultError());
                                         if (auto self = weak.lock()) self->qrcodeCache_->store(image, key);
                                         subscriber.sendNext(image);
                                         subscriber.sendCompleted();
                                       });
        // The empty disposable cancels nothing: a drawing already queued runs to its end even if
        // the subscriber leaves.
        return rx::Disposable();
      });
}

rx::Signal<KWQRCodeManager::ImagePtr> KWQRCodeManager::appQRcode() {
  // Kept outside the cache, so other pictures cannot push it out. Once it is set, a changed store
  // id or host no longer has an effect.
  if (appQRCodeImg_) return rx::Signal<ImagePtr>::just(appQRCodeImg_);
  auto config = platform::Configuration::current();
  const std::string storeID = config->string("ids.appStoreId", "1234567890");
  auto store = config->service(platform::Environment::Live, "appStore");
  const std::string host = store && !store->host.empty() ? store->host : "apps.tolvan.test";
  auto url = platform::URL::make("itms-apps", host, std::nullopt, "/app/id" + storeID);
  auto weak = platform::weakSelf(this);
  return qrcodeImageForItem(KWQRCodeItem::itemWithURL(url)).doNext([weak](const ImagePtr& image) {
    if (auto self = weak.lock()) self->appQRCodeImg_ = image;
  });
}

rx::Signal<rx::Unit> KWQRCodeManager::navigateWithItem(const ItemPtr& item) {
  auto navigator = navigator_.get();
  // A group item without a positive id skips this block and fails at the user check below, because
  // its type is not user.
  if (item && item->type() == KWQRCodeItem::kTypeGroup && item->relatedID() && *item->relatedID() > 0) {
    // Only a discussion the user is in opens; a stranger's code is unknown here.
    const auto discussionID = static_cast<uint64_t>(*item->relatedID());
    auto discussions = stream().ports().find<KWDiscussions>();
    if (!navigator || !discussions || !discussions->isCurrentUserMemberOfDiscussion(discussionID))
      return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
    return navigator->navigateToRoute(kKWChatRoute.path,
                                      {{"chatID", discussionID}, {"chatType", MoxChat::kTypeDiscussion}});
  }
  if (!item || item->type() != KWQRCodeItem::kTypeUser || !item->relatedID() || !navigator)
    return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
  // The navigator is fetched again after the refresh, since the one checked above may have gone in
  // the meantime.
  auto navigate = [weak = navigator_](uint64_t userID) {
    auto navigator = weak.get();
    return navigator ? navigator->navigateToRoute(kKWUserProfileRoute.path, {{"userID", userID}})
                     : rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
  };
  // The payload carries the id's bit pattern; user ids are unsigned.
  const auto userID = static_cast<uint64_t>(*item->relatedID());
  // Without a user manager the refresh is replaced by an immediate value, so the profile opens
  // straight away.
  const auto& users = stream().manager<KWUserManager>();
  auto refresh = users ? users->updateInfoForUserIDs(KWUserManager::InfoKind::Full, {userID})
                       : rx::Signal<rx::Unit>::just(rx::Unit());
  // A refresh that fails still opens the profile, with what is stored.
  return refresh.catchError([](const platform::Error&) { return rx::Signal<rx::Unit>::just(rx::Unit()); })
      .take(1)
      .flattenMap([navigate, userID](const rx::Unit&) { return navigate(userID); });
}

rx::Signal<std::shared_ptr<KWDiscussionVM>> KWQRCodeManager::discussionVMFromQRCodeItem(const ItemPtr& item) {
  using VMSignal = rx::Signal<std::shared_ptr<KWDiscussionVM>>;
  // The sign is checked before the cast, which would turn -1 into a huge but valid-looking
  // unsigned id.
  if (!item || item->type() != KWQRCodeItem::kTypeGroup || !item->relatedID() || *item->relatedID() <= 0)
    return VMSignal::error(KWErrorUtility::nilParamError());
  auto discussions = stream().ports().find<KWDiscussions>();
  if (!discussions) return VMSignal::error(KWErrorUtility::nilResultError());
  return discussions->updatedDiscussionVM(static_cast<uint64_t>(*item->relatedID()));
}

std::optional<std::string> KWQRCodeManager::appLinkPayload(std::string_view url) {
  const std::string prefix = KWClientStream::zubURLScheme() + "://" + kQRLinkHost + "/";
  if (url.size() <= prefix.size() || !url.starts_with(prefix)) return std::nullopt;
  const auto payload = url.substr(prefix.size());
  // Too long gives an empty string rather than none, so the caller can still tell a QR link from a
  // foreign one: 64 characters pass, 65 give "".
  return payload.size() > kMaxAppLinkPayload ? std::string() : std::string(payload);
}

std::optional<bool> KWQRCodeManager::appLaunchHandleAppOpenURL(const std::string& url) {
  const auto payload = appLinkPayload(url);
  if (!payload) return false;
  // An empty payload (one too long) parses to no item, whose navigation fails.
  auto item = KWQRCodeItem::itemFromHexString(*payload);
  // Nobody holds this subscription, so it is detached to run on by itself. The true below means
  // the link was recognised, not that a screen opened.
  navigateWithItem(item).subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
  return true;
}

}  // namespace tolvan
