#pragma once
// The script's "KWWebView" component: the view manager that makes a
// KWRCTWebView for each component and sets its properties ("assistURL",
// "loadURL", "webViewBgColor"; "contentInset" is taken and has no effect),
// and the native module "KWWebView" whose methods steer one view by its tag
// (back, forward, can-go-back, load an address, the current address, a page
// handler). A view asking to close sends "ReturnToNative" to the script.

#include <functional>
#include <memory>
#include <string>

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/script/ScriptViewManager.h"
#include "web/scriptview/KWRCTWebView.h"

namespace tolvan {

class KWRCTWebViewManager : public platform::script::ScriptViewManager,
                            public KWRCTWebViewDelegate,
                            public std::enable_shared_from_this<KWRCTWebViewManager> {
 public:
  static constexpr const char* kModuleName = "KWWebView";
  using ViewMaker = std::function<std::shared_ptr<KWRCTWebView>()>;

  KWRCTWebViewManager(std::weak_ptr<platform::script::ScriptBridge> bridge, ViewMaker maker)
      : bridge_(std::move(bridge)), maker_(std::move(maker)) {}
  std::string moduleName() const override { return kModuleName; }
  std::shared_ptr<platform::ui::View> view() override;
  bool setProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) override;
  std::shared_ptr<platform::ui::View> viewWithEvents(EventSender send) override;
  void reactWebViewNeedsToClose(KWRCTWebView& view) override;

  // The bridge's view manager and module makers over a maker of views.
  static platform::script::ScriptBridgeModules::ViewManagerMaker viewManagerMaker(ViewMaker maker);
  static platform::script::ScriptBridgeModules::ModuleMaker moduleMaker();

 private:
  std::weak_ptr<platform::script::ScriptBridge> bridge_;
  ViewMaker maker_;
};

class KWRCTWebViewModule : public platform::script::ScriptNativeModule {
 public:
  explicit KWRCTWebViewModule(std::weak_ptr<platform::script::ScriptBridge> bridge)
      : bridge_(std::move(bridge)) {}
  std::string moduleName() const override { return KWRCTWebViewManager::kModuleName; }
  std::vector<std::string> methodNames() const override;
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  std::weak_ptr<platform::script::ScriptBridge> bridge_;
};

}  // namespace tolvan
