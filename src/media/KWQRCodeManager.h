#pragma once
// The session's manager of QR codes: the items of users and groups, the
// text a code of an item carries (the link prefix and the hex payload), the
// code's picture with the app's mark in its middle (drawn off the main loop,
// kept for the session), reading a scanned text back into an item, opening
// what an item names, and the app links "zub://qr/<payload>".
//
// Only codes in the app's own form are taken: a scanned text without the
// link prefix gives no item, so a code made by anyone else can never make
// the app open an address it names.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/core/KWAppLaunchNavigationDelegate.h"
#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform {
class SerialQueue;
}
namespace platform::ui {
class Image;
}

namespace tolvan {

class KWQRCodeItem;

class KWQRCodeManager : public KWManager, public KWAppLaunchNavigationDelegate {
 public:
  static constexpr double kImageSide = 480;
  static constexpr const char* kDefaultLinkPrefix = "http://qr.tolvan.test/";

  // What the manager opens through the UI stack above it.
  struct Hooks {
    std::function<rx::Signal<rx::Unit>(uint64_t userID)> navigateToUserProfile;
  };

  explicit KWQRCodeManager(KWClientStream& stream);
  KWQRCodeManager(KWClientStream& stream, Hooks hooks);
  ~KWQRCodeManager() override;

  bool isQRCodeEnabled() const { return true; }
  // The configuration's "qrcode.linkPrefix" (the same for making and reading).
  static std::string linkPrefix();

  std::shared_ptr<KWQRCodeItem> qrcodeItemForUserID(uint64_t userID) const;
  std::shared_ptr<KWQRCodeItem> qrcodeItemForDiscussion(uint64_t discussionID) const;
  std::shared_ptr<KWQRCodeItem> qrcodeItemForCurrentUser() const;
  std::optional<std::string> qrcodeContentForItem(const KWQRCodeItem& item) const;
  // The item of a scanned text, or none when it is not the app's own form.
  std::shared_ptr<KWQRCodeItem> qrcodeItemFromQRCodeMessage(const std::string& text) const;
  // The item's code, 480 points square with the app's mark; cached.
  rx::Signal<std::shared_ptr<platform::ui::Image>> qrcodeImageForItem(
      const std::shared_ptr<const KWQRCodeItem>& item);
  std::string cacheKeyForItem(const KWQRCodeItem& item) const;
  // A user's profile (after a refresh of the user's record; a failed refresh
  // still opens it); any other item fails with the wrong-parameter error.
  rx::Signal<rx::Unit> navigateWithItem(const std::shared_ptr<const KWQRCodeItem>& item);

  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override;

 private:
  Hooks hooks_;
  std::map<std::string, std::shared_ptr<platform::ui::Image>> qrcodeCache_;
  std::shared_ptr<platform::SerialQueue> qrQueue_;
};

}  // namespace tolvan
