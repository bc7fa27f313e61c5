#pragma once
// The share navigation of the UI stacks, which the share managers call: pick
// a chat and share a game item there, present the link share sheet, and show
// the invite-sent card. The root UI manager answers them through its current
// stack; the assembly hands the managers a KWShareNavigator over it. Every
// operation returns a deferred signal: nothing happens until it is
// subscribed.

#include <cstdint>
#include <memory>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWGameShareItem;
struct KWGameInviteSentViewOpts;

class KWUINavShare {
 public:
  virtual ~KWUINavShare() = default;
  // One value per chat the user chooses: true when the item was handed to
  // that chat, false when the confirmation was cancelled or the share
  // failed. Fails with the wrong-result error outside a user session, and
  // with the error of opening the chosen chat.
  virtual rx::Signal<bool> selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item) = 0;
  // The share sheet for the link over the front-most screen; one value once
  // it has appeared. No URL fails with the nil-result error.
  virtual rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) = 0;
  // A new card per subscription: one boolean per tap (true: back), completion once it has gone.
  virtual rx::Signal<bool> showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts) = 0;
};

// What the share managers ask of the UI besides: where their feedback and
// dialogs show, and the guest login.
class KWShareNavigator : public KWUINavShare {
 public:
  virtual platform::ui::ViewController* frontMostPresentedViewController() = 0;
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() = 0;
};

}  // namespace tolvan
