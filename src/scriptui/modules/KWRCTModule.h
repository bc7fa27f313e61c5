#pragma once
// What every native module of the app shares: the bridge it belongs to
// (held weakly), events to the script through it, the lifetime that ends
// the module's subscriptions, and the argument readers that turn script
// values into ids only when they are whole and in range.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Lifetime.h"
#include "platform/script/ScriptNativeModule.h"

namespace platform::script {
class ScriptBridge;
}

namespace tolvan {

class KWRCTModule : public platform::script::ScriptNativeModule {
 public:
  explicit KWRCTModule(std::weak_ptr<platform::script::ScriptBridge> bridge) : bridge_(std::move(bridge)) {}

  // An event to the script (nothing once the bridge has gone).
  void sendEvent(const std::string& name, const nlohmann::json& body) const { send(bridge_, name, body); }
  static void send(const std::weak_ptr<platform::script::ScriptBridge>& bridge, const std::string& name,
                   const nlohmann::json& body);
  const platform::Lifetime& lifetime() const { return lifetime_; }

  // The argument at `index`, or null when there is none.
  static const nlohmann::json& arg(const nlohmann::json& args, size_t index);

 protected:
  std::weak_ptr<platform::script::ScriptBridge> bridge_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
