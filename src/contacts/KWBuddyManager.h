#pragma once
// The manager of buddies: replaced with every session. For now it holds the
// refreshes that a login runs (the buddy id list, then the buddies' info) and
// the basic-info catch-up after them; its feature fills in the rest.

#include "app/core/KWManager.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWBuddyManager : public KWManager {
 public:
  explicit KWBuddyManager(KWClientStream& stream) : KWManager(stream, "KWBuddyManager") {}

  // Stores the buddy ids (buddies the list no longer names are dropped from
  // the buddy list, not deleted) and the list's version.
  rx::Signal<rx::Unit> requestBuddyUidList();
  // Resets statuses, then stores the buddies' basic info, statuses, aliases
  // and the list's attribute and basic versions.
  rx::Signal<rx::Unit> requestBuddyInfoList();
  // Asks for the basic info of buddies that have none yet.
  void requestUpdatedBuddyBasicInfoIfNeeded();
};

}  // namespace tolvan
