#pragma once
// "ReachabilityManager": the network's present state and
// "ReachabilityChange" {"reachability"} through the app-wide emitter on
// every change, from the module's creation until it goes.

#include <functional>

#include "rx/Signal.h"
#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTReachabilityManager : public KWRCTModule {
 public:
  struct Hooks {
    std::function<bool()> isReachable;
    rx::Signal<bool> didChangeReachability = rx::Signal<bool>::never();
  };
  KWRCTReachabilityManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks);
  std::string moduleName() const override { return "ReachabilityManager"; }
  std::vector<std::string> methodNames() const override { return {"currentReachability"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
