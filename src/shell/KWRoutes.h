#pragma once
// The routes of one UI manager: each feature's module registers the routes
// it offers (KWFeature::install), each under its typed name (hub/KWRoute.h)
// with its access rule; the UI manager opens them (`navigate`) instead of
// knowing any feature's classes.
//
//   context.routes.addScreen(kMatchRoute, [hub](const KWMatchParams& p) { return ...; },
//                            {.fromJSON = KWJSONFields<KWMatchParams>().field("matchID", ...)});
//   context.routes.add(kImageViewerRoute, [hub](const KWImageViewerParams& p) { return present(p); });
//
// A screen route makes its screen and pushes it on the front-most
// navigation controller; any other route does its own work (a
// presentation, a flow that answers with a value). Either way the work
// happens when the signal is subscribed, every time it is, never when it is
// asked for: the UI manager opens a route inside a deferred signal.
//
// Access: a route for users only is not opened for a guest (or without a
// session): Access::User offers the guest login instead, Access::
// UserOrWrongSession fails with the wrong-session error and shows nothing
// (for a caller that must hear the refusal, such as a page waiting for its
// composer). A route may also refuse some parameters on its own (Rules::
// refusal, asked after the access rule, before its work): the caller hears
// the route's error, as the redeem screen refuses a PIN where the region has
// no PIN road. No maker checks the session or its parameters again.
//
// From outside: a route registered with a converter (Rules::fromJSON, the
// declarative reader of util/KWJSONFields.h) can be opened by its path with
// a JSON object; parameters that do not convert are the wrong-param error.
// A route without parameters (KWNoParams) takes any object.
//
// A route no feature registered (its feature left out of the app's list)
// answers "not offered": the log line "UI Stack does not navigate for
// <path>" and the nil-result error "not offered". A path registered twice,
// or opened with other types than it was registered with, stops a debug
// build.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWRoute.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "util/KWJSONFields.h"

namespace tolvan {

// What opening a route asks of the UI manager.
class KWRouteHost {
 public:
  virtual ~KWRouteHost() = default;
  virtual bool isUserSession() const = 0;
  virtual platform::ui::NavigationController* frontMostNavigationController() = 0;
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() = 0;
};

class KWRoutes {
 public:
  using ScreenPtr = std::shared_ptr<platform::ui::ViewController>;
  enum class Access { Anyone, User, UserOrWrongSession };

  template <class Params>
  struct Rules {
    Access access = Access::Anyone;
    std::function<std::optional<platform::Error>(const Params&)> refusal;
    // How the route is read from a JSON object; without one it is opened
    // only with its struct (a route without parameters takes any object).
    std::optional<KWJSONFields<Params>> fromJSON;
  };

  // A route that does its own work at each subscription.
  template <class P, class R, class Open>
  void add(KWRoute<P, R> route, Open open, std::type_identity_t<Rules<P>> rules = {}) {
    auto typed = std::make_shared<Typed<P, R>>();
    typed->open = [open = std::move(open)](const P& params, KWRouteHost&) -> rx::Signal<R> {
      return open(params);
    };
    insert<P, R>(route.path, std::move(typed), std::move(rules));
  }
  // A screen, made and pushed on the front-most navigation controller at
  // each subscription; one value once it has first appeared (at once for a
  // screen that does not tell). A maker that gives no screen, or no
  // navigation controller up, is the nil-result error.
  template <class P, class Make>
  void addScreen(KWRoute<P> route, Make make, std::type_identity_t<Rules<P>> rules = {}) {
    auto typed = std::make_shared<Typed<P, rx::Unit>>();
    typed->make = [make](const P& params) -> ScreenPtr { return make(params); };
    typed->open = [make = std::move(make)](const P& params, KWRouteHost& host) {
      return pushScreen(ScreenPtr(make(params)), host);
    };
    insert<P, rx::Unit>(route.path, std::move(typed), std::move(rules));
  }

  bool offers(std::string_view path) const { return entries_.find(path) != entries_.end(); }
  // Who may open a path (Anyone for a path not registered).
  Access accessOf(std::string_view path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? Access::Anyone : it->second.access;
  }

  // The route's work, begun now: the UI manager calls these when its own
  // signal is subscribed.
  template <class P, class R>
  rx::Signal<R> open(KWRoute<P, R> route, const P& params, KWRouteHost& host) const {
    const Entry* entry = find(route.path, typeid(P), typeid(R));
    if (!entry) return rx::Signal<R>::error(notOffered(route.path));
    if constexpr (std::is_same_v<R, rx::Unit>) {
      if (auto instead = admit(entry->access, host)) return *instead;
    } else {
      if (auto refused = refusalOfSession(entry->access, host)) return rx::Signal<R>::error(*refused);
    }
    const auto& typed = *std::static_pointer_cast<const Typed<P, R>>(entry->typed);
    if (typed.refusal)
      if (auto refused = typed.refusal(params)) return rx::Signal<R>::error(*refused);
    return typed.open(params, host);
  }
  rx::Signal<rx::Unit> openFromJSON(std::string_view path, const nlohmann::json& params,
                                    KWRouteHost& host) const;
  // The screen of a screen route, made afresh without pushing it (a screen
  // that embeds another's); null when no feature registered it.
  template <class P>
  ScreenPtr makeScreen(KWRoute<P> route, const P& params) const {
    const Entry* entry = find(route.path, typeid(P), typeid(rx::Unit));
    if (!entry) return nullptr;
    const auto& typed = *std::static_pointer_cast<const Typed<P, rx::Unit>>(entry->typed);
    return typed.make ? typed.make(params) : nullptr;
  }

  // The answer of a route no feature offers (logged with its path).
  static platform::Error notOffered(std::string_view path);

 private:
  template <class P, class R>
  struct Typed {
    std::function<rx::Signal<R>(const P&, KWRouteHost&)> open;
    std::function<ScreenPtr(const P&)> make;
    std::function<std::optional<platform::Error>(const P&)> refusal;
  };
  struct Entry {
    std::type_index params = typeid(void);
    std::type_index result = typeid(void);
    Access access = Access::Anyone;
    std::shared_ptr<const void> typed;
    // Reads the JSON object and opens the route; null when it has no converter.
    std::function<rx::Signal<rx::Unit>(const KWRoutes&, const nlohmann::json&, KWRouteHost&)> fromJSON;
  };

  template <class P, class R>
  void insert(std::string_view path, std::shared_ptr<Typed<P, R>> typed, Rules<P> rules) {
    typed->refusal = std::move(rules.refusal);
    Entry entry;
    entry.params = typeid(P);
    entry.result = typeid(R);
    entry.access = rules.access;
    entry.typed = typed;
    if constexpr (std::is_same_v<R, rx::Unit>) {
      if constexpr (std::is_same_v<P, KWNoParams>) {
        if (!rules.fromJSON) rules.fromJSON = KWJSONFields<KWNoParams>();
      }
      if (rules.fromJSON) {
        entry.fromJSON = [path = std::string(path), fields = std::move(*rules.fromJSON)](
                             const KWRoutes& routes, const nlohmann::json& params,
                             KWRouteHost& host) -> rx::Signal<rx::Unit> {
          auto read = fields.read(params);
          if (!read) return rx::Signal<rx::Unit>::error(wrongParams(path));
          return routes.open(KWRoute<P, R>{path}, *read, host);
        };
      }
    }
    insertEntry(std::string(path), std::move(entry));
  }
  void insertEntry(std::string path, Entry entry);
  const Entry* find(std::string_view path, std::type_index params, std::type_index result) const;
  // The access rule for the host's session: what to answer instead, or none to go on.
  static std::optional<rx::Signal<rx::Unit>> admit(Access access, KWRouteHost& host);
  static std::optional<platform::Error> refusalOfSession(Access access, KWRouteHost& host);
  static platform::Error wrongParams(std::string_view path);
  static rx::Signal<rx::Unit> pushScreen(ScreenPtr screen, KWRouteHost& host);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tolvan
