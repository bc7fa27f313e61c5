/*
 * Keeps one entry per view name and serves it in two ways: makeView and setProperty act on it
 * directly, while viewManagers wraps it in a manager for a script bridge. Both ways run the same
 * maker and setter, so a view behaves alike on either. The list of managers is a snapshot: a view
 * added after viewManagers has returned is not in it.
 */
#include "scriptui/views/KWRCTHostedViews.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/DebugChecks.h"
#include "scriptui/views/KWRCTHostedViewManager.h"
#include "scriptui/views/KWRCTOptsConversion.h"
#include "scriptui/views/KWRCTViewCycleWrapper.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

namespace {

std::shared_ptr<platform::ui::View> loadingHUD() {
  const auto size = KWLoadingHUDView::commonSize();
  return std::make_shared<KWLoadingHUDView>(platform::ui::Rect{0, 0, size.width, size.height});
}

}  // namespace

// The host's own two names are taken before any feature can register, so a feature reusing one of
// them meets the duplicate check in add.
KWRCTHostedViews::KWRCTHostedViews() {
  add(
      KWRCTViewCycleWrapper::kModuleName, [] { return std::make_shared<KWRCTViewCycleWrapper>(); },
      opts<KWRCTViewCycleWrapper>(kwRCTViewCycleFields(), &KWRCTViewCycleWrapper::setOpts));
  // Read once at registration and exported as a constant, whereas loadingHUD asks for the size
  // again for each view it makes.
  const auto size = KWLoadingHUDView::commonSize();
  add("KWLoadingHUD", loadingHUD, {},
      nlohmann::json{{"commonSize", {{"width", size.width}, {"height", size.height}}}});
}

void KWRCTHostedViews::add(std::string name, Maker maker, Setter setter) {
  add(std::move(name), std::move(maker), std::move(setter), nlohmann::json::object());
}

void KWRCTHostedViews::add(std::string name, Maker maker, Setter setter, const nlohmann::json& constants) {
  TOLVAN_DEBUG_CHECK(maker != nullptr, "a hosted view is registered without a maker");
  TOLVAN_DEBUG_CHECK(views_.count(name) == 0, "a hosted view is registered twice");
  // The constants sit behind a shared pointer so that the copies of this entry captured in
  // viewManagers share one JSON object.
  views_[std::move(name)] =
      Entry{std::move(maker), std::move(setter), std::make_shared<const nlohmann::json>(constants)};
}

std::shared_ptr<platform::ui::View> KWRCTHostedViews::makeView(std::string_view name) const {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : it->second.maker();
}

bool KWRCTHostedViews::setProperty(std::string_view name, platform::ui::View& view, const std::string& key,
                                   const nlohmann::json& value) const {
  auto it = views_.find(name);
  // An unknown name, an entry without a setter and a setter's refusal all give the same false.
  return it != views_.end() && it->second.setter && it->second.setter(view, key, value);
}

void KWRCTHostedViews::addViewManager(platform::script::ScriptBridgeModules::ViewManagerMaker maker) {
  TOLVAN_DEBUG_CHECK(maker != nullptr, "a view manager is registered without a maker");
  viewManagers_.push_back(std::move(maker));
}

void KWRCTHostedViews::addModule(platform::script::ScriptBridgeModules::ModuleMaker maker) {
  TOLVAN_DEBUG_CHECK(maker != nullptr, "a native module is registered without a maker");
  modules_.push_back(std::move(maker));
}

std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> KWRCTHostedViews::viewManagers() const {
  std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> list;
  // The name and entry are captured by copy, so a maker stays usable after the registry changes or
  // is gone. Hosted views come first, in name order, followed by the features' own makers in the
  // order they were added.
  for (const auto& [name, entry] : views_)
    list.push_back([name = name, entry = entry](const std::weak_ptr<platform::script::ScriptBridge>&)
                       -> std::shared_ptr<platform::script::ScriptViewManager> {
      return std::make_shared<KWRCTHostedViewManager>(name, entry.maker, entry.setter, *entry.constants);
    });
  list.insert(list.end(), viewManagers_.begin(), viewManagers_.end());
  return list;
}

}  // namespace tolvan
