#pragma once
// The store's updates of stored messages, as the rows' status views follow
// them: a port the chat feature's module implements over its hub's store.

#include <functional>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWMessageUpdates {
 public:
  using Apply = std::function<void(const std::vector<KWMessageObjectID>&)>;
  virtual ~KWMessageUpdates() = default;
  // Calls `apply` with the ids of the stored messages each save updated,
  // until the subscription ends; an empty subscription once the store is gone.
  virtual platform::Subscription observeUpdatedMessages(Apply apply) const = 0;
};

}  // namespace tolvan
