#pragma once
// A view manager: it makes native views for the script under its module name
// and sets their properties by name. Main loop only.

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
};

}  // namespace platform::script
