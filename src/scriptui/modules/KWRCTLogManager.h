#pragma once
// "LogManager": `remoteLog` hands one line to the app's remote log. A line
// is cut to kMaxRemoteLogBytes (on a character boundary) and redacted, so
// a script can neither flood the log nor put a session key into it.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTLogManager : public KWRCTModule {
 public:
  static constexpr size_t kMaxRemoteLogBytes = 4096;
  KWRCTLogManager(std::weak_ptr<platform::script::ScriptBridge> bridge,
                  std::function<void(const std::string&)> log)
      : KWRCTModule(std::move(bridge)), log_(std::move(log)) {}
  std::string moduleName() const override { return "LogManager"; }
  std::vector<std::string> methodNames() const override { return {"remoteLog"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;
  // The line as it is logged.
  static std::string logLine(const std::string& message);

 private:
  std::function<void(const std::string&)> log_;
};

}  // namespace tolvan
