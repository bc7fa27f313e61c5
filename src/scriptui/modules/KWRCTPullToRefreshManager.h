#pragma once
// "PullToRefreshManager": the app's pull-to-refresh control on a script
// scroll view (the "ScrollView" component, by its tag), "triggered" {"tag"}
// on each pull, and the end of its loading state. A second add to the same
// scroll view keeps the first control; a tag that names no scroll view does
// nothing.

#include <functional>
#include <set>

#include "scriptui/modules/KWRCTModule.h"

namespace platform::ui {
class ScrollView;
}

namespace tolvan {

class KWRCTPullToRefreshManager : public KWRCTModule {
 public:
  static constexpr const char* kTriggeredEvent = "triggered";
  struct Hooks {
    std::function<void(platform::ui::ScrollView& scrollView, std::function<void()> triggered)> add;
    std::function<bool(const platform::ui::ScrollView& scrollView)> has;
    std::function<void(platform::ui::ScrollView& scrollView, bool animated)> endLoading;
  };
  KWRCTPullToRefreshManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
      : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {}
  std::string moduleName() const override { return "PullToRefreshManager"; }
  std::vector<std::string> methodNames() const override {
    return {"addPullToRefreshToScrollViewTag", "endLoadingScrollViewTag"};
  }
  nlohmann::json constantsToExport() const override { return {{"events", {kTriggeredEvent}}}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
