#include "scriptui/KWRCTGameConfigManager.h"

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptConvert.h"

namespace tolvan {

std::vector<std::string> KWRCTGameConfigManager::methodNames() const {
  return {"setGameConfig", "finishedGameConfigUpdateAfterThemeChange"};
}

void KWRCTGameConfigManager::invoke(const std::string& method, const nlohmann::json& args,
                                    const platform::script::ScriptReply& reply) {
  if (method == "setGameConfig") {
    // (configuration, game id). A game id that is not a whole unsigned
    // 32-bit number, or a configuration that is no object, registers nothing.
    auto gameID = args.size() >= 2 ? platform::script::toUInt32(args[1]) : std::nullopt;
    if (!gameID || !args[0].is_object()) {
      reply.reject("error_params");
      return;
    }
    if (hooks_.registerGameConfig) hooks_.registerGameConfig(args[0], *gameID);
    reply.resolve();
  } else {
    if (hooks_.finishedGameConfigUpdateAfterThemeChange) hooks_.finishedGameConfigUpdateAfterThemeChange();
    reply.resolve();
  }
}

void KWRCTGameConfigManager::sendGameConfigUpdate(platform::script::ScriptBridge& bridge,
                                                  const nlohmann::json& props) {
  bridge.sendEvent(kGameConfigUpdateEvent, props);
}

}  // namespace tolvan
