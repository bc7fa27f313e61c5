#include "shell/KWRoutes.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/DebugChecks.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

void KWRoutes::addScreen(std::string path, ScreenMaker maker, Access access, Refusal refusal) {
  TOLVAN_DEBUG_CHECK(maker != nullptr, "a route is registered without a maker");
  TOLVAN_DEBUG_CHECK(screens_.count(path) == 0, "a screen route is registered twice");
  screens_[std::move(path)] = Screen{std::move(maker), access, std::move(refusal)};
}

void KWRoutes::addView(std::string name, ViewMaker maker) {
  TOLVAN_DEBUG_CHECK(maker != nullptr, "a native view is registered without a maker");
  TOLVAN_DEBUG_CHECK(views_.count(name) == 0, "a native view is registered twice");
  views_[std::move(name)] = std::move(maker);
}

bool KWRoutes::hasScreen(std::string_view path) const {
  return screens_.find(path) != screens_.end();
}

bool KWRoutes::hasView(std::string_view name) const {
  return views_.find(name) != views_.end();
}

KWRoutes::Access KWRoutes::accessOf(std::string_view path) const {
  auto it = screens_.find(path);
  return it == screens_.end() ? Access::Anyone : it->second.access;
}

std::optional<platform::Error> KWRoutes::refusalOf(std::string_view path,
                                                   const nlohmann::json& params) const {
  auto it = screens_.find(path);
  if (it == screens_.end() || !it->second.refusal) return std::nullopt;
  return it->second.refusal(params);
}

std::shared_ptr<platform::ui::ViewController> KWRoutes::makeScreen(std::string_view path,
                                                                   const nlohmann::json& params) const {
  auto it = screens_.find(path);
  return it == screens_.end() ? nullptr : it->second.maker(params);
}

std::shared_ptr<platform::ui::View> KWRoutes::makeView(std::string_view name) const {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : it->second();
}

}  // namespace tolvan
