// The stacks' payment navigation: the redeem screen of prepaid cards, which
// the payments' feature registers as a route.
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
// A bit to test in the region's redeem options, which is a mask and not a plain number: options 6
// contain it (6 & 2 is 2), options 1 do not (1 & 2 is 0).
constexpr uint32_t kPinOption = 2;

}  // namespace

// Does its work on subscription: makes the screen through the route, pushes it and sends one value
// when it has appeared. The stack is held weakly, so a signal that is kept but not subscribed does
// not prolong its life. Session and region are the callers' business and are not checked here.
UnitSignal KWUIStack::pushPaymentRedeem(const std::optional<std::string>& pin) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return UnitSignal::create([weak, pin](const rx::Subscriber<rx::Unit>& subscriber) {
    auto self = weak.lock();
    const auto& ui = self ? self->stream_.managerUI() : nullptr;
    // The "pin" key is present even without a PIN, as null. An empty PIN is passed on as "" and
    // stays distinct from null.
    nlohmann::json params{{"options", ui ? ui->redeemOptionForCurrentRegion() : 1u}, {"pin", nullptr}};
    if (pin) params["pin"] = *pin;
    auto screen = ui ? ui->routes().makeScreen(kPaymentRedeemRoute, params) : nullptr;
    // The appearance signal belongs to KWViewController, so a screen of another type is treated
    // like no screen at all. The cast of a null pointer gives null, which covers a missing route
    // too.
    auto* base = dynamic_cast<KWViewController*>(screen.get());
    auto* nav = self ? self->frontMostPresentedNavigationController() : nullptr;
    // No screen that could appear: the caller hears so instead of waiting.
    if (!base || !nav) {
      subscriber.sendError(KWErrorUtility::nilResultError());
      return rx::Disposable();
    }
    // Subscribed before the push so that the appearance cannot be missed; take(1) ends the signal
    // after the first one, though the screen may appear again later.
    auto appeared = base->viewAppeared().take(1).subscribe(subscriber);
    nav->pushViewController(screen, true);
    return appeared;
  });
}

UnitSignal KWUIStack::navigateToPayment() {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  // Deferred, so the session is judged when the caller subscribes and not when the signal is made.
  return UnitSignal::defer([weak]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::error(KWErrorUtility::nilResultError());
    if (!self->isUserSession()) return UnitSignal::error(KWErrorUtility::wrongSessionError());
    return self->pushPaymentRedeem(std::nullopt);
  });
}

UnitSignal KWUIStack::navigateToPaymentWithPin(const std::optional<std::string>& pin) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return UnitSignal::defer([weak, pin]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::error(KWErrorUtility::nilResultError());
    // Top-ups belong to a signed-in user, whichever way the screen is asked for.
    if (!self->isUserSession()) return UnitSignal::error(KWErrorUtility::wrongSessionError());
    const auto& ui = self->stream_.managerUI();
    const uint32_t options = ui ? ui->redeemOptionForCurrentRegion() : 1u;
    // Only a PIN with content is refused in a region without the bit: with options 1, "1234" fails
    // here, while "" and no PIN go on to the screen. The refusal uses the same error as a wrong
    // session, so callers cannot tell the two apart.
    if (pin && !pin->empty() && !(options & kPinOption))
      return UnitSignal::error(KWErrorUtility::wrongSessionError());
    return self->pushPaymentRedeem(pin);
  });
}

}  // namespace tolvan
