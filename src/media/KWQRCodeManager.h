#pragma once
// The session manager of QR codes: items for the current user, any user and
// groups; the text put into a code (the QR card link followed by the hex
// payload, or a web item's URL); the share links of a code; the composed
// code picture (480 × 480 points on white with the logo in the middle),
// drawn on the "com.tolvan.qrcode" queue, delivered on the main loop and
// kept per item; the app's own store-page code; scanned texts read back
// into items; opening what an item names and the app links
// "zub://qr/<payload>". The hosts are settings (hosts.live.qrCard, qrImage,
// shareCallback, appStore; ids.appStoreId). Main loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "platform/ui/Forward.h"
#include "ports/KWLaunchEventTakers.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform {
class SerialQueue;
}
namespace platform::webimage {
class ImageMemoryCache;
}

namespace tolvan {

class KWDiscussionVM;
class KWNavigator;

class KWQRCodeItem;

class KWQRCodeManager : public KWManager, public KWQRCodeLaunchEvents {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using ItemPtr = std::shared_ptr<const KWQRCodeItem>;
  using Params = std::vector<std::pair<std::string, std::string>>;

  static constexpr double kCodeSide = 480;
  static constexpr double kIconSide = 128;
  static constexpr const char* kDefaultIconName = "qv_ic_qrcode_logo";

  // A scanned code opens its screen through the app's navigation (the
  // routes of the profiles and the chats, by their paths), read at each
  // use; a group's discussion comes from the hub's KWDiscussions.
  explicit KWQRCodeManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator = {});
  ~KWQRCodeManager() override;

  bool isQRCodeEnabled() const { return true; }
  ItemPtr qrcodeItemForUserID(uint64_t userID) const;
  ItemPtr qrcodeItemForDiscussion(uint64_t discussionID) const;
  ItemPtr qrcodeItemForCurrentUser() const;

  // The QR card link every code of types 1 to 3 starts with (ends in "/").
  static std::string qrcodeLinkPrefix();
  static std::optional<std::string> qrcodeContentForItem(const KWQRCodeItem& item);
  // The prefix followed by a payload; else any text that is a URL with a
  // host, as a web item; else none.
  static ItemPtr qrcodeItemFromQRCodeMessage(const std::string& text);

  static std::string cacheKeyForItem(const KWQRCodeItem& item);
  static Params paramsFromItem(const KWQRCodeItem& item);
  // base + "?" + the pairs "k=v" joined with "&", in order, each key and
  // value escaped as a form's (a hex payload reads the same).
  static std::string URLWithBase(const std::string& base, const Params& params);
  static std::string qrcodeLinkForItem(const KWQRCodeItem& item);
  static std::string qrcodeCallbackLinkForItem(const KWQRCodeItem& item);

  // One picture, from the cache at once or drawn on the queue; fails (with
  // the nil-result error) when the item has no content or drawing fails.
  rx::Signal<ImagePtr> qrcodeImageForItem(const ItemPtr& item);
  rx::Signal<ImagePtr> qrcodeImageForItem(const ItemPtr& item, const ImagePtr& centerIcon);
  // The code of the app's store page, made once.
  rx::Signal<ImagePtr> appQRcode();

  // A user's profile (after a refresh of the user's full record; a failed
  // refresh still opens it). Any other item fails with the wrong-parameter
  // error: a group has no screen to open yet, and a web item is never opened
  // from a code, so a code made by anyone else cannot send the app to an
  // address it names.
  rx::Signal<rx::Unit> navigateWithItem(const ItemPtr& item);
  // A group item's discussion, refreshed; any other item (or one without a
  // positive id) fails with the nil-parameter error.
  rx::Signal<std::shared_ptr<KWDiscussionVM>> discussionVMFromQRCodeItem(const ItemPtr& item);
  // "zub://qr/<payload>": the payload's item is opened (its outcome
  // ignored) and the link counts as handled; any other URL, or one without a
  // payload, is not taken. A payload over kMaxAppLinkPayload characters is
  // taken and opens nothing: no payload the app writes is that long.
  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override;
  static constexpr size_t kMaxAppLinkPayload = 64;
  // The payload of a QR app link, empty when it is too long to read; none
  // when the URL is no QR app link or has no payload.
  static std::optional<std::string> appLinkPayload(std::string_view url);
  // The composed pictures are kept costing their pixels, up to this many bytes.
  static constexpr size_t kCacheCostLimit = 10240000;
  size_t qrcodeCacheCost() const;

  // The composition itself (any thread): the code at 480 × 480 on white and
  // the icon centred in (176, 176, 128, 128); null when the code cannot be drawn.
  static ImagePtr composeCode(const std::string& content, const ImagePtr& centerIcon);

 private:
  KWCurrent<KWNavigator> navigator_;
  std::shared_ptr<platform::SerialQueue> qrQueue_;
  std::unique_ptr<platform::webimage::ImageMemoryCache> qrcodeCache_;
  ImagePtr appQRCodeImg_;
};

}  // namespace tolvan
