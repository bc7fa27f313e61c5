#pragma once
// The routes of one UI manager: each feature's module registers the screens
// it shows by path and the native views it offers by name
// (KWFeature::install); the stacks and the UI manager make them from here
// instead of knowing each feature's classes.
//
//   context.routes.addView("KWZelt", [hub] { return makeZeltHostView(hub); });
//   context.routes.addScreen("luckydraw", [hub](const nlohmann::json& params) { ... });
//   ui->navigateToRoute("luckydraw", {{"gameID", 7}});
//
// A screen for users only is not made for a guest (or without a session):
// the UI manager's navigateToRoute offers the guest login instead
// (Access::User), or fails with the wrong-session error and shows nothing
// (Access::UserOrWrongSession, for a screen whose caller must hear that it
// was refused, such as a page waiting for its composer).
//
// A route may also refuse some params on its own (after the access rule,
// before its screen is made): the caller hears the route's error, as the
// redeem screen refuses a PIN where the region has no PIN road.
//
// A path or name comes from inside the app (a page's native view, a
// navigation): one registered twice stops a debug build. An unknown one is
// answered with null, which the caller reports as it reports any screen it
// cannot show.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWRoutes {
 public:
  using ScreenMaker =
      std::function<std::shared_ptr<platform::ui::ViewController>(const nlohmann::json& params)>;
  using ViewMaker = std::function<std::shared_ptr<platform::ui::View>()>;
  enum class Access { Anyone, User, UserOrWrongSession };
  // The error a path's params are refused with, or none to show its screen.
  using Refusal = std::function<std::optional<platform::Error>(const nlohmann::json& params)>;

  void addScreen(std::string path, ScreenMaker maker, Access access = Access::Anyone,
                 Refusal refusal = nullptr);
  void addView(std::string name, ViewMaker maker);

  bool hasScreen(std::string_view path) const;
  bool hasView(std::string_view name) const;
  // Who may be shown a path's screen (Anyone for a path not registered).
  Access accessOf(std::string_view path) const;
  // The route's own refusal of these params (none for a path not registered).
  std::optional<platform::Error> refusalOf(std::string_view path, const nlohmann::json& params) const;
  // The screen of a path, made afresh; null when no feature registered it.
  std::shared_ptr<platform::ui::ViewController> makeScreen(std::string_view path,
                                                           const nlohmann::json& params) const;
  // The native view of a name, made afresh; null when no feature registered it.
  std::shared_ptr<platform::ui::View> makeView(std::string_view name) const;

 private:
  struct Screen {
    ScreenMaker maker;
    Access access = Access::Anyone;
    Refusal refusal;
  };
  std::map<std::string, Screen, std::less<>> screens_;
  std::map<std::string, ViewMaker, std::less<>> views_;
};

}  // namespace tolvan
