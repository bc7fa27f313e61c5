/*
 * Decides whether the lucky draw's entry shows, and opens its route on a tap. Both work through a
 * weak hub, so an entry that outlives its hub stays hidden and its tap does nothing.
 */
#include "luckydraw/module/KWLuckyDrawEntry.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/screens/KWLuckyDrawNavigation.h"
#include "ui/ports/KWNavigator.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

rx::Signal<bool> KWLuckyDrawEntry::shown(bool force) {
  std::weak_ptr<KWClientStream> weak = hub_;
  // Deferred, so each subscription judges the session and region of its own moment.
  return rx::Signal<bool>::defer([weak, force]() -> rx::Signal<bool> {
    auto hub = weak.lock();
    // Tested before the guest rule, so a guest in VN sees no row either.
    if (!hub || hub->sessionType() == KWSessionTypeNone || hub->region() == "VN")
      return rx::Signal<bool>::just(false);
    if (hub->sessionType() != KWSessionTypeUser) return rx::Signal<bool>::just(true);
    auto source = hub->ports().find<KWLuckyDrawScreenSource>();
    if (!source) return rx::Signal<bool>::just(true);
    // A failed configuration request shows the row.
    return source->luckyDrawConfigUsingCache(!force)
        .take(1)
        .map([](const KWLuckyDrawScreenSource::ConfigPtr& config) {
          // A null configuration shows the row, as a failed request does; only a configuration
          // without available games hides it.
          return !config || !config->availableGames().empty();
        })
        .catchReturn(true);
  });
}

void KWLuckyDrawEntry::open() {
  auto hub = hub_.lock();
  auto navigator = hub ? hub->ports().find<KWNavigator>() : nullptr;
  if (navigator)
    kw_subscribeEmpty(navigator->navigateToRoute(kKWLuckyDrawRoute.path, nlohmann::json{{"gameID", 0}}));
}

}  // namespace tolvan
