#pragma once
// The native module "GameConfigManager": the portal script reports each
// configuration it loads (setGameConfig(configuration, gameID)), and after a theme change it
// answers the new properties the app sent as "GameConfigUpdate" with
// finishedGameConfigUpdateAfterThemeChange, which lets the app uncover
// itself. Events reach the script through its bridge.

#include <functional>
#include <memory>

#include "platform/script/ScriptNativeModule.h"

namespace platform::script {
class ScriptBridge;
}

namespace tolvan {

class KWRCTGameConfigManager : public platform::script::ScriptNativeModule {
 public:
  static constexpr const char* kModuleName = "GameConfigManager";
  static constexpr const char* kGameConfigUpdateEvent = "GameConfigUpdate";
  struct Hooks {
    std::function<void(const nlohmann::json& config, uint32_t gameID)> registerGameConfig;
    std::function<void()> finishedGameConfigUpdateAfterThemeChange;
  };
  explicit KWRCTGameConfigManager(Hooks hooks) : hooks_(std::move(hooks)) {}

  std::string moduleName() const override { return kModuleName; }
  std::vector<std::string> methodNames() const override;
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

  // Sends the new game-detail properties to the script of `bridge`.
  static void sendGameConfigUpdate(platform::script::ScriptBridge& bridge, const nlohmann::json& props);

 private:
  Hooks hooks_;
};

}  // namespace tolvan
