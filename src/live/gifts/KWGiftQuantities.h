#pragma once
// The port through which the gift keyboard's quantity pop-up gets its list:
// the session's purchase manager of the payments implements it (it loads
// "gift_send_quantity.json" of the content CDN and keeps it) and its module
// provides it. Without the payments the hub has none, and the pop-up keeps
// its built-in list.

#include "live/gifts/GiftSendQuantityList.h"
#include "rx/Signal.h"

namespace tolvan {

class KWGiftQuantities {
 public:
  virtual ~KWGiftQuantities() = default;
  // One value (the kept list, or the file's once loaded), or the load's error.
  virtual rx::Signal<GiftSendQuantityList> cachedGiftSendQuantityList() = 0;
};

}  // namespace tolvan
