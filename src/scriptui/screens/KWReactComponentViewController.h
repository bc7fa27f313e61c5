#pragma once
// A full screen for one script module with its initial properties, on the
// bridge current when its view loads (it does not follow bridge changes).
//
// Its bar is the app's own navigation bar, there from the start: the back
// arrow and the title (the properties' "title" text, or their "titleKey"
// phrase, in the current language) show while the script's thread has not
// drawn the module yet, which on a busy machine takes seconds, and the back
// arrow goes back without waiting for that thread. The module is told
// ("nativeHeader": true) to draw its body only, from the top it is given.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/screens/KWViewController.h"

namespace platform::script {
class ScriptBridge;
class ScriptRootView;
}  // namespace platform::script

namespace tolvan {

class KWReactComponentViewController : public KWViewController {
 public:
  KWReactComponentViewController(std::shared_ptr<platform::script::ScriptBridge> bridge, std::string module,
                                 nlohmann::json props);
  ~KWReactComponentViewController() override;
  std::string className() const override { return "KWReactComponentViewController"; }
  bool showNavigationBar() const override { return true; }

  const std::string& module() const { return module_; }
  const nlohmann::json& props() const { return props_; }
  const std::shared_ptr<platform::script::ScriptRootView>& rootView() const { return rootView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  std::shared_ptr<platform::script::ScriptBridge> bridge_;
  std::string module_;
  nlohmann::json props_;
  std::shared_ptr<platform::script::ScriptRootView> rootView_;
};

}  // namespace tolvan
