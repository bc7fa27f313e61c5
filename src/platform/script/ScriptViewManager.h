#pragma once
// A view manager: it makes native views for the script under its module name
// and sets their properties by name. Main loop only.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Forward.h"

namespace platform::script {

class ScriptViewManager {
 public:
  virtual ~ScriptViewManager() = default;
  virtual std::string moduleName() const = 0;
  // A new view with an empty frame (null: none can be made now).
  virtual std::shared_ptr<platform::ui::View> view() = 0;
  // The same for a view that sends direct events ("onCompletion", ...) to the
  // script's handler of that name on its element; `send` may outlive the bridge.
  using EventSender = std::function<void(const std::string& event, const nlohmann::json& body)>;
  virtual std::shared_ptr<platform::ui::View> viewWithEvents(EventSender send) {
    (void)send;
    return view();
  }
  // Sets one property. False when the value does not convert: the view
  // stays as it was.
  virtual bool setProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) = 0;
  virtual nlohmann::json constantsToExport() const { return nlohmann::json::object(); }
};

}  // namespace platform::script
