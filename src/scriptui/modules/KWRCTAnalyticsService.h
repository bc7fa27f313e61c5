/*
 * Checks the arguments of an analytics call from the script and passes them to a callback given at
 * construction, so the module itself knows nothing of where events go.
 */
#pragma once
// "AnalyticsService": `logCmd` records an analytics event (the app adds the
// user, region and time); `logFabricEvent` is accepted and ignored.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTAnalyticsService : public KWRCTModule {
 public:
  using LogCmd = std::function<void(const std::string& cmd, const std::string& description)>;
  KWRCTAnalyticsService(std::weak_ptr<platform::script::ScriptBridge> bridge, LogCmd logCmd)
      : KWRCTModule(std::move(bridge)), logCmd_(std::move(logCmd)) {}
  std::string moduleName() const override { return "AnalyticsService"; }
  std::vector<std::string> methodNames() const override { return {"logCmd", "logFabricEvent"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override {
    if (method == "logCmd") {
      const auto& cmd = arg(args, 0);
      const auto& description = arg(args, 1);
      // The description may be null and is then passed on as an empty string: ("portal_open",
      // null) is recorded, ("portal_open", 7) is refused.
      if (!cmd.is_string() || !(description.is_string() || description.is_null()))
        return reply.reject("error_params");
      if (logCmd_)
        logCmd_(cmd.get<std::string>(), description.is_string() ? description.get<std::string>() : "");
    }
    // Reached by `logFabricEvent` too, and by `logCmd` when no callback was given, so the script
    // still gets its answer.
    reply.resolve();
  }

 private:
  LogCmd logCmd_;
};

}  // namespace tolvan
