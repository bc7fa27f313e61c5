/*
 * Shows one script module over the whole screen. The constructor settles the properties and the
 * title, viewDidLoad turns them into a root view on the held bridge, and the layout and theme
 * calls size and colour that root view, skipping it while it does not exist.
 */
#include "scriptui/screens/KWReactComponentViewController.h"

#include "platform/script/ScriptRootView.h"
#include "scriptui/screens/KWReactErrorView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWReactComponentViewController::KWReactComponentViewController(
    std::shared_ptr<platform::script::ScriptBridge> bridge, std::string module, nlohmann::json props)
    : bridge_(std::move(bridge)), module_(std::move(module)), props_(std::move(props)) {
  // Null, an array or a plain value becomes an empty object; a string key on an array or a plain
  // value would throw on the next line.
  if (!props_.is_object()) props_ = nlohmann::json::object();
  props_["nativeHeader"] = true;
  const auto title = props_.find("title");
  const auto titleKey = props_.find("titleKey");
  // A title that is not a string does not count: {"title": 5, "titleKey": "k"} takes the phrase
  // for "k".
  if (title != props_.end() && title->is_string())
    setTitle(title->get<std::string>());
  else if (titleKey != props_.end() && titleKey->is_string())
    setTitlePhrase(titleKey->get<std::string>());
}

KWReactComponentViewController::~KWReactComponentViewController() = default;

void KWReactComponentViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  rootView_ = platform::script::ScriptRootView::make(bridge_, module_, props_);
  rootView_->setFailureViewMaker(&KWReactErrorView::make);
  view()->addSubview(rootView_);
  configureTheme();
}

void KWReactComponentViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (rootView_) rootView_->setFrame(view()->bounds());
}

void KWReactComponentViewController::configureTheme() {
  KWViewController::configureTheme();
  if (rootView_) rootView_->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

}  // namespace tolvan
