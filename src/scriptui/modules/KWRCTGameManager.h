#pragma once
// "GameManager": the region's game content info and one game's record, from
// memory when the app holds them, else through their requests.

#include <functional>
#include <optional>

#include "rx/Signal.h"
#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTGameManager : public KWRCTModule {
 public:
  struct Hooks {
    // The content info as JSON (nullopt: not held; a null value: it does not serialise).
    std::function<std::optional<nlohmann::json>()> ccmsInfo;
    std::function<rx::Signal<nlohmann::json>()> requestCCMSInfo;
    std::function<std::optional<nlohmann::json>(uint32_t gameID)> gameJSON;
    std::function<rx::Signal<nlohmann::json>(uint32_t gameID)> requestGame;
  };
  KWRCTGameManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
      : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {}
  std::string moduleName() const override { return "GameManager"; }
  std::vector<std::string> methodNames() const override { return {"gameCCMSInfo", "gameInfoWithGameID"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
