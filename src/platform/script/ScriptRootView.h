#pragma once
// A root view: it shows one script module with its initial properties on a
// bridge. Until the module has drawn its first content it shows its loading
// view (when one is set); when the module cannot run (the bundle failed, the
// module is not registered, the script threw) it shows its failure view
// instead, never an endless spinner. It reports its size and safe-area
// insets to the script whenever they change; the script lays out from them.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/View.h"

namespace platform::script {

class ScriptBridge;

class ScriptRootView : public platform::ui::View {
 public:
  // Tags of the views a root's module makes are rootTag + 1 ... rootTag + kTagRange - 1.
  static constexpr int kTagRange = 1 << 20;
  using FailureViewMaker = std::function<std::shared_ptr<platform::ui::View>(const std::string& message)>;

  static std::shared_ptr<ScriptRootView> make(std::shared_ptr<ScriptBridge> bridge, std::string moduleName,
                                              nlohmann::json initialProperties);
  ~ScriptRootView() override;
  std::string className() const override { return "ScriptRootView"; }

  const std::shared_ptr<ScriptBridge>& bridge() const { return bridge_; }
  const std::string& moduleName() const { return moduleName_; }
  const nlohmann::json& initialProperties() const { return props_; }
  int rootTag() const { return rootTag_; }

  // Shown over the root until the first content comes (null: none).
  void setLoadingView(std::shared_ptr<platform::ui::View> view);
  const std::shared_ptr<platform::ui::View>& loadingView() const { return loadingView_; }
  void setFailureViewMaker(FailureViewMaker maker) { failureMaker_ = std::move(maker); }

  const std::shared_ptr<platform::ui::View>& contentView() const { return content_; }
  const std::shared_ptr<platform::ui::View>& failureView() const { return failure_; }
  bool hasFailed() const { return failed_; }

  // From the UI manager.
  void setContentView(std::shared_ptr<platform::ui::View> content);
  void showFailure(const std::string& message);

  void layoutSubviews() override;

 private:
  ScriptRootView(std::shared_ptr<ScriptBridge> bridge, std::string moduleName, nlohmann::json props);
  void start();
  void reportLayout();

  std::shared_ptr<ScriptBridge> bridge_;
  std::string moduleName_;
  nlohmann::json props_;
  int rootTag_ = 0;
  std::shared_ptr<platform::ui::View> loadingView_;
  std::shared_ptr<platform::ui::View> content_;
  std::shared_ptr<platform::ui::View> failure_;
  FailureViewMaker failureMaker_;
  bool failed_ = false;
  bool reported_ = false;
  double lastLayout_[4] = {0, 0, 0, 0};
};

}  // namespace platform::script
