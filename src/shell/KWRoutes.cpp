/*
 * Keeps the type-erased route table and the steps the templates in the header share. Opening by
 * path looks up the entry and lets its converter read the JSON, which then goes through the typed
 * open, so both ways in meet the same access and refusal rules. Failures come back as error
 * signals.
 */
#include "shell/KWRoutes.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/DebugChecks.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {

using UnitSignal = rx::Signal<rx::Unit>;

void KWRoutes::insertEntry(std::string path, Entry entry) {
  TOLVAN_DEBUG_CHECK(entries_.count(path) == 0, "a route is registered twice");
  // Where the check does not stop the program, the later registration replaces the earlier one.
  entries_[std::move(path)] = std::move(entry);
}

const KWRoutes::Entry* KWRoutes::find(std::string_view path, std::type_index params,
                                      std::type_index result) const {
  // The map's transparent comparison finds a string_view without building a string.
  auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  // This comparison is what makes the callers' static cast of the erased pointer valid. A mismatch
  // gives null, so open answers as if the route were not registered.
  const bool sameTypes = it->second.params == params && it->second.result == result;
  TOLVAN_DEBUG_CHECK(sameTypes, "a route is opened with other types than it was registered with");
  return sameTypes ? &it->second : nullptr;
}

platform::Error KWRoutes::notOffered(std::string_view path) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWUIManager"), "navigate", KWLogLevelError,
                       "UI Stack does not navigate for %@", std::string(path));
  return KWErrorUtility::nilResultErrorWithDescription("not offered");
}

platform::Error KWRoutes::wrongParams(std::string_view path) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWUIManager"), "navigate", KWLogLevelError,
                       "The parameters of %@ do not convert", std::string(path));
  return KWErrorUtility::wrongParamError();
}

// For a guest, Anyone gives none and the route goes on, User gives the login signal, and
// UserOrWrongSession gives an error signal.
std::optional<UnitSignal> KWRoutes::admit(Access access, KWRouteHost& host) {
  if (access == Access::Anyone || host.isUserSession()) return std::nullopt;
  if (access == Access::User) return host.presentLoginViewControllerForGuest();
  return UnitSignal::error(KWErrorUtility::wrongSessionError());
}

// Used for routes that answer a value: the login's Unit signal cannot stand in for that value, so
// Access::User is refused with an error here too.
std::optional<platform::Error> KWRoutes::refusalOfSession(Access access, KWRouteHost& host) {
  if (access == Access::Anyone || host.isUserSession()) return std::nullopt;
  return KWErrorUtility::wrongSessionError();
}

UnitSignal KWRoutes::openFromJSON(std::string_view path, const nlohmann::json& params,
                                  KWRouteHost& host) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return UnitSignal::error(notOffered(path));
  // A route the outside cannot name (no converter, or one answering a value)
  // is not offered to it.
  if (!it->second.fromJSON) return UnitSignal::error(notOffered(path));
  return it->second.fromJSON(*this, params, host);
}

UnitSignal KWRoutes::pushScreen(ScreenPtr screen, KWRouteHost& host) {
  if (!screen) return UnitSignal::error(KWErrorUtility::nilResultError());
  auto* nav = host.frontMostNavigationController();
  if (!nav) return UnitSignal::error(KWErrorUtility::nilResultError());
  // The raw pointer stays valid because the signal's closure also holds the screen.
  auto* base = dynamic_cast<KWViewController*>(screen.get());
  // Held weakly and looked up again at subscription, since the navigation controller may be gone
  // by then.
  std::weak_ptr<platform::ui::ViewController> weakNav = nav->shared();
  return UnitSignal::create([screen, base, weakNav](const rx::Subscriber<rx::Unit>& subscriber) {
    auto nav = std::static_pointer_cast<platform::ui::NavigationController>(weakNav.lock());
    if (!nav) {
      subscriber.sendError(KWErrorUtility::nilResultError());
      return rx::Disposable();
    }
    // Listening before the push: an appearance without animation happens
    // during the push itself.
    if (!base) {
      nav->pushViewController(screen, true);
      subscriber.sendNext(rx::Unit());
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    // The first appearance gives one value and completes; later appearances are ignored. Disposing
    // the returned subscription stops the listening but does not pop the screen.
    auto appeared = base->viewAppeared().take(1).subscribe(subscriber);
    nav->pushViewController(screen, true);
    return appeared;
  });
}

}  // namespace tolvan
