#pragma once
// One link to share: the address, where it goes and for which game. After a
// chat share, `onBackAfterInviteSent` (when set) receives the answer of the
// invite-sent card (true: back) and its signal becomes the share's result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/KWShareItemPlatform.h"

namespace tolvan {

using KWShareOnBackAfterInviteSent = std::function<rx::Signal<rx::Unit>(bool back)>;

class KWShareURLItem {
 public:
  KWShareURLItem(std::string shareURL, KWShareItemPlatform platform, uint32_t gameID)
      : shareURL_(std::move(shareURL)), platform_(platform), gameID_(gameID) {}

  const std::string& shareURL() const { return shareURL_; }
  KWShareItemPlatform platform() const { return platform_; }
  uint32_t gameID() const { return gameID_; }

  // True: the caller shows its own confirmation after a copy.
  bool manuallyShowHUD = false;
  KWShareOnBackAfterInviteSent onBackAfterInviteSent;
  std::optional<KWGameInviteSentViewOpts> inviteSentOpts;

 private:
  std::string shareURL_;
  KWShareItemPlatform platform_;
  uint32_t gameID_;
};

}  // namespace tolvan
