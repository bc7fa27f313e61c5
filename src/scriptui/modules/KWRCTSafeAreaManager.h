#pragma once
// "SafeAreaManager": the portal screen's safe-area insets ("error_invalid_stack"
// unless the portal stack is shown) and "SafeAreaInsetsUpdated" through the
// app-wide emitter whenever they may have changed.

#include <array>
#include <functional>
#include <optional>

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTSafeAreaManager : public KWRCTModule {
 public:
  struct Hooks {
    // top, left, bottom, right; nullopt when the portal stack is not shown.
    std::function<std::optional<std::array<double, 4>>()> portalSafeAreaInsets;
    // The portal's insets changed, or the status bar's frame.
    rx::Signal<rx::Unit> didUpdate = rx::Signal<rx::Unit>::never();
  };
  KWRCTSafeAreaManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks);
  std::string moduleName() const override { return "SafeAreaManager"; }
  std::vector<std::string> methodNames() const override { return {"safeAreaInsets"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
