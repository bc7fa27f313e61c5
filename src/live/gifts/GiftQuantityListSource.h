#pragma once
// Where the gift quantity configuration comes from: the assembly installs a
// fetch of the content CDN's "gift_send_quantity.json"; a fetched list is
// kept for 300 s (on the platform clock) and shared by every quantity list.
// Without an installed fetch the load fails and the lists offer the
// built-in quantities.

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "live/gifts/GiftSendQuantityList.h"
#include "platform/foundation/Clock.h"
#include "rx/Signal.h"

namespace tolvan {

class GiftQuantityListSource : public std::enable_shared_from_this<GiftQuantityListSource> {
 public:
  static constexpr double kCacheSeconds = 300;
  using Fetch = std::function<rx::Signal<nlohmann::json>()>;

  static void setShared(std::shared_ptr<GiftQuantityListSource> source);
  static std::shared_ptr<GiftQuantityListSource> shared();

  explicit GiftQuantityListSource(Fetch fetch) : fetch_(std::move(fetch)) {}
  // One list: the kept one while fresh, else a fetch (a malformed file fails).
  rx::Signal<GiftSendQuantityList> cachedGiftSendQuantityList();

 private:
  Fetch fetch_;
  std::optional<GiftSendQuantityList> cached_;
  platform::MonoTime cachedAt_{};
};

}  // namespace tolvan
