#pragma once
// The view manager "KWRCTImage": makes KWRCTImageView views and sets their
// "source" ({"uri"}), "tintColor" (a colour turns template rendering on;
// null turns it off) and "resizeMode" ("cover", "contain", "stretch",
// "center"). Its exported method, the module of the same name, is
// "prefetchImages" (a list of addresses), which loads nothing: a view loads
// its picture when it is shown.

#include "platform/script/ScriptNativeModule.h"
#include "platform/script/ScriptViewManager.h"

namespace tolvan {

class KWRCTImageViewManager : public platform::script::ScriptViewManager {
 public:
  static constexpr const char* kModuleName = "KWRCTImage";
  std::string moduleName() const override { return kModuleName; }
  std::shared_ptr<platform::ui::View> view() override;
  std::shared_ptr<platform::ui::View> viewWithEvents(EventSender send) override;
  bool setProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) override;
};

class KWRCTImageModule : public platform::script::ScriptNativeModule {
 public:
  std::string moduleName() const override { return KWRCTImageViewManager::kModuleName; }
  std::vector<std::string> methodNames() const override { return {"prefetchImages"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;
};

}  // namespace tolvan
