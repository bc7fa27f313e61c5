#pragma once
// A view manager: it makes native views for the script under its module name
// and sets their properties by name. Main loop only.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::ui {
class View;
}

namespace platform::script {

class ScriptViewManager {
 public:
  virtual ~ScriptViewManager() = default;
  virtual std::string moduleName() const = 0;
  // A new view with an empty frame (null: none can be made now).
  virtual std::shared_ptr<platform::ui::View> view() = 0;
  // Sets one property. False when the value does not convert: the view
  // stays as it was.
  virtual bool setProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) = 0;
  virtual nlohmann::json constantsToExport() const { return nlohmann::json::object(); }
  // A view's direct events ("onLoadingStart", ...) to the script's component
  // of that view; the sender holds nothing of the bridge and may outlive it.
  using EventSender = std::function<void(const std::string& event, const nlohmann::json& body)>;
  // Called once for each view made, before its first properties are set.
  virtual void viewWasCreated(platform::ui::View& view, int tag, EventSender sendEvent) {}
};

}  // namespace platform::script
