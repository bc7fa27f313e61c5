#pragma once
// "CapabilityManager": no methods; constants naming the native features
// this app offers the script.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTCapabilityManager : public KWRCTModule {
 public:
  using KWRCTModule::KWRCTModule;
  std::string moduleName() const override { return "CapabilityManager"; }
  std::vector<std::string> methodNames() const override { return {}; }
  // The last key keeps the spelling the bundles look for.
  nlohmann::json constantsToExport() const override {
    return {
        {"mediaInlinePlaybackEnabled", true}, {"sessionKeyByAppID", true}, {"webRequestWithCoookie", true}};
  }
  void invoke(const std::string&, const nlohmann::json&,
              const platform::script::ScriptReply& reply) override {
    reply.reject("error_bridge");
  }
};

}  // namespace tolvan
