#pragma once
// What the banner manager needs of the rest of the app, filled in by the
// assembly: the downloads (over https only) and the UI stack's banner
// operations. Main loop only; every callback is answered exactly once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWFullBannerItem;
struct KWPopupBannerItem;

class KWBannerHost {
 public:
  virtual ~KWBannerHost() = default;

  // A banner file by its path on the content CDN ("/zub/ad_banner/..."):
  // the decoded JSON, or nothing when it could not be fetched or read.
  virtual void fetchBannerFile(const std::string& path,
                               std::function<void(std::optional<nlohmann::json>)> done) = 0;
  // A banner picture by its https address: the file's bytes, or nothing.
  virtual void fetchBannerImage(const std::string& url,
                                std::function<void(std::optional<platform::Bytes>)> done) = 0;

  // The portal stack is the root and shows only its home screen.
  virtual bool isAtPortalHome() = 0;
  // The game of the portal; 0 without a portal.
  virtual uint32_t portalGameID() = 0;
  virtual void navigateToFullBanner(const KWFullBannerItem& item) = 0;
  virtual void presentPopupBanner(const KWPopupBannerItem& item) = 0;
  // Sends one value once a shown banner screen is gone (at once when none is).
  virtual rx::Signal<rx::Unit> removeAllBanners() = 0;
};

}  // namespace tolvan
