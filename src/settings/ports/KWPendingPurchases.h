#pragma once
// The testers' way to drop the store's waiting purchases: the session's
// purchase manager of the payments implements it and its module provides
// it. The internal settings screen shows its "IAP" group only on a hub that
// has it, so an app without the payments shows no row for it.

namespace tolvan {

class KWPendingPurchases {
 public:
  virtual ~KWPendingPurchases() = default;
  // Finishes every waiting transaction uncredited, whichever account it is for.
  virtual void clearPendingTransactions() = 0;
};

}  // namespace tolvan
