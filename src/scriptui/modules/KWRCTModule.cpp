/*
 * Event sending and argument lookup shared by the modules, both tolerating absence.
 */
#include "scriptui/modules/KWRCTModule.h"

#include "platform/script/ScriptBridge.h"

namespace tolvan {

void KWRCTModule::send(const std::weak_ptr<platform::script::ScriptBridge>& weak, const std::string& name,
                       const nlohmann::json& body) {
  if (auto bridge = weak.lock()) bridge->sendEvent(name, body);
}

const nlohmann::json& KWRCTModule::arg(const nlohmann::json& args, size_t index) {
  // Static, so the returned reference stays valid; a found argument lives only as long as args.
  static const nlohmann::json null;
  return args.is_array() && index < args.size() ? args[index] : null;
}

}  // namespace tolvan
