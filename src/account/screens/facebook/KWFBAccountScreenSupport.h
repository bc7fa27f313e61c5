#pragma once
// What the set-user-name and set-password screens share: the error alert
// on the front-most screen, and the refresh of the account info after a
// used-up quota (result 10), returning to the root when none is left.

#include <functional>
#include <memory>
#include <string>

#include "rx/Disposable.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWClientStream;

inline constexpr std::uint32_t kFBAccountResultQuotaLimit = 10;

// The phrase's error alert over `controller`'s front-most presented screen.
void presentFBAccountAlert(platform::ui::ViewController& controller, const std::string& phraseKey);

// Fetches the account info again; then, when `quotaLeft` of the refreshed
// user is 0, pops `controller`'s stack to its root; then the quota alert.
rx::Subscription refreshQuotaThenAlert(const std::shared_ptr<KWClientStream>& hub,
                                       std::weak_ptr<platform::ui::ViewController> controller,
                                       std::function<int(const std::shared_ptr<KWClientStream>&)> quotaLeft);

}  // namespace tolvan
