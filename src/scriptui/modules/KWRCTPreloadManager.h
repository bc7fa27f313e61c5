#pragma once
// "PreloadManager": hands the addresses the script names to the web page
// preloader; texts that are not http(s) addresses are dropped.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTPreloadManager : public KWRCTModule {
 public:
  static constexpr size_t kMaxURLs = 64;
  using Preload = std::function<void(const std::vector<std::string>& urls)>;
  KWRCTPreloadManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Preload preload)
      : KWRCTModule(std::move(bridge)), preload_(std::move(preload)) {}
  std::string moduleName() const override { return "PreloadManager"; }
  std::vector<std::string> methodNames() const override { return {"preloadURLs"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Preload preload_;
};

}  // namespace tolvan
