#pragma once
// "ThemeManager": no methods; constants {"theme": "light" or "dark",
// "app": the app theme as JSON}, built when the runtime asks for them.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTThemeManager : public KWRCTModule {
 public:
  // {"theme": "light" | "dark", "app": the app theme as JSON}, built when asked.
  KWRCTThemeManager(std::weak_ptr<platform::script::ScriptBridge> bridge,
                    std::function<nlohmann::json()> constants)
      : KWRCTModule(std::move(bridge)), constants_(std::move(constants)) {}
  std::string moduleName() const override { return "ThemeManager"; }
  std::vector<std::string> methodNames() const override { return {}; }
  nlohmann::json constantsToExport() const override {
    return constants_ ? constants_() : nlohmann::json::object();
  }
  void invoke(const std::string&, const nlohmann::json&,
              const platform::script::ScriptReply& reply) override {
    reply.reject("error_bridge");
  }

 private:
  std::function<nlohmann::json()> constants_;
};

}  // namespace tolvan
