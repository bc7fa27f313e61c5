#pragma once
// "JSBridgeManager": `sendParams` hands a request of the app's page bridge
// to it with the game portal screen as its page; "error_unknown" while no
// portal screen is open, "error_bridge" unless the answer's "status" is
// "success".

#include <functional>
#include <optional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTJSBridgeManager : public KWRCTModule {
 public:
  // False when there is no portal screen; else `answer` gets the bridge's JSON text once.
  using Send =
      std::function<bool(const nlohmann::json& request, std::function<void(const std::string& answer)>)>;
  KWRCTJSBridgeManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Send send)
      : KWRCTModule(std::move(bridge)), send_(std::move(send)) {}
  std::string moduleName() const override { return "JSBridgeManager"; }
  std::vector<std::string> methodNames() const override { return {"sendParams"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Send send_;
};

}  // namespace tolvan
