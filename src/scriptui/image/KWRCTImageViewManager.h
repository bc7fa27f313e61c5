#pragma once
// The view manager "KWRCTImage": makes KWRCTImageView views and sets their
// "source" ({"uri"}), "tintColor" (a colour turns template rendering on;
// null turns it off) and "resizeMode" ("cover", "contain", "stretch",
// "center").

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

}  // namespace tolvan
