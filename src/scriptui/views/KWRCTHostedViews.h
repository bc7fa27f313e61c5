#pragma once
// The hosted native views a bridge offers the script: "KWForum",
// "KWForumV2", "KWZelt", "KWTournament", "KWLuckyDraw", "KWMe" (the views
// the features register, made through `makeView`), "KWViewCycleWrapper",
// "KWLoadingHUD" (constant "commonSize" 39 × 39) and "KWPortalBar" (the
// portal's bar with its chat button; constant "height" 44). Each "opts"
// value goes through the converter; one that does not convert leaves the
// view's screen as it was.

#include <functional>
#include <memory>
#include <string>

#include "platform/script/ScriptBridge.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWThemedNavigationBar;

struct KWRCTHostedViewMakers {
  std::function<std::shared_ptr<platform::ui::View>(const std::string& name)> makeView;
  std::function<std::shared_ptr<KWThemedNavigationBar>()> makePortalBar;
  // View managers of components that live in their own folders (the web
  // view, scriptui/webview), as the assembly makes them.
  std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> componentManagers;
};

std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> kwRCTHostedViewManagers(
    KWRCTHostedViewMakers makers);

}  // namespace tolvan
