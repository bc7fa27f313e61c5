/*
 * Makes script screens through a weakly held host manager. Each method locks it anew, so a screen
 * gets the bridge the manager has at that moment; once the manager is gone, the properties are an
 * empty object and the screen is null.
 */
#include "scriptui/screens/KWReactComponentScreens.h"

#include <nlohmann/json.hpp>

#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactComponentViewController.h"

namespace tolvan {

KWReactComponentScreens::KWReactComponentScreens(std::weak_ptr<KWReactManager> react)
    : react_(std::move(react)) {}

nlohmann::json KWReactComponentScreens::commonProps() const {
  auto react = react_.lock();
  return react ? react->commonProps() : nlohmann::json::object();
}

std::shared_ptr<platform::ui::ViewController> KWReactComponentScreens::makeComponentScreen(
    const std::string& module, nlohmann::json props) {
  // The properties go to the screen as given; the common ones are not merged in here.
  auto react = react_.lock();
  if (!react) return nullptr;
  return KWViewController::make<KWReactComponentViewController>(react->reactBridge(), module,
                                                                std::move(props));
}

}  // namespace tolvan
