#pragma once
// Where the gift quantity picker takes its configuration from: the assembly
// installs the session's purchase manager's list (GiftManager, which loads
// and caches "gift_send_quantity.json" of the content CDN). Without an
// installed fetch the load fails and the picker offers the built-in
// quantities.

#include <functional>
#include <memory>

#include "live/gifts/GiftSendQuantityList.h"
#include "rx/Signal.h"

namespace tolvan {

class GiftQuantityListSource : public std::enable_shared_from_this<GiftQuantityListSource> {
 public:
  using Fetch = std::function<rx::Signal<GiftSendQuantityList>()>;

  static void setShared(std::shared_ptr<GiftQuantityListSource> source);
  static std::shared_ptr<GiftQuantityListSource> shared();

  explicit GiftQuantityListSource(Fetch fetch) : fetch_(std::move(fetch)) {}
  rx::Signal<GiftSendQuantityList> cachedGiftSendQuantityList();

 private:
  Fetch fetch_;
};

}  // namespace tolvan
