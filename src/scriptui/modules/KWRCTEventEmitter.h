#pragma once
// The app-wide event emitter "KWEventEmitter": the events other modules and
// components send to every script screen of the bridge, and "MemoryWarning"
// (no body), which it sends itself on each memory warning of the platform.

#include <vector>

#include "platform/foundation/Disposable.h"
#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTEventEmitter : public KWRCTModule {
 public:
  static constexpr const char* kModuleName = "KWEventEmitter";
  static constexpr const char* kNotifUnreadUpdated = "NotifUnreadUpdated";
  static constexpr const char* kRedDotUpdated = "RedDotUpdated";
  static constexpr const char* kReachabilityChange = "ReachabilityChange";
  static constexpr const char* kReturnToNative = "ReturnToNative";
  static constexpr const char* kMemoryWarning = "MemoryWarning";
  static constexpr const char* kChannelFollowUpdate = "ChannelFollowUpdate";
  static constexpr const char* kSafeAreaInsetsUpdated = "SafeAreaInsetsUpdated";
  static std::vector<std::string> supportedEvents();

  explicit KWRCTEventEmitter(std::weak_ptr<platform::script::ScriptBridge> bridge);
  std::string moduleName() const override { return kModuleName; }
  std::vector<std::string> methodNames() const override { return {}; }
  nlohmann::json constantsToExport() const override { return {{"events", supportedEvents()}}; }
  void invoke(const std::string&, const nlohmann::json&,
              const platform::script::ScriptReply& reply) override {
    reply.reject("error_bridge");
  }

 private:
  platform::Subscription memoryWarnings_;
};

}  // namespace tolvan
