#include "scriptui/views/KWRCTHostedViews.h"

#include "forum/screens/KWRCTForumViewWrapper.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewManager.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"
#include "platform/script/ScriptConvert.h"
#include "scriptui/views/KWRCTHostedViewManager.h"
#include "scriptui/views/KWRCTOptsConversion.h"
#include "scriptui/views/KWRCTViewCycleWrapper.h"
#include "tournaments/screens/KWRCTTournamentWrapperView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWLoadingHUDView.h"
#include "videochannel/screens/KWZeltViewWrapper.h"

namespace tolvan {

namespace {

using nlohmann::json;
using platform::script::ScriptBridge;
using platform::script::ScriptViewManager;
using platform::ui::View;
using Maker = platform::script::ScriptBridgeModules::ViewManagerMaker;

Maker manager(std::string name, KWRCTHostedViewManager::Maker maker,
              KWRCTHostedViewManager::Setter setter = {}, json constants = json::object()) {
  return [name, maker, setter,
          constants](const std::weak_ptr<ScriptBridge>&) -> std::shared_ptr<ScriptViewManager> {
    return std::make_shared<KWRCTHostedViewManager>(name, maker, setter, constants);
  };
}

template <class Wrapper, class F>
bool withWrapper(View& view, F f) {
  auto* wrapper = dynamic_cast<Wrapper*>(&view);
  if (!wrapper) return false;
  return f(*wrapper);
}

bool setForum(View& view, const std::string& key, const json& value) {
  if (key != "opts") return false;
  auto opts = kwRCTForumOpts(value);
  if (!opts) return false;
  return withWrapper<KWRCTForumViewWrapper>(view, [&](KWRCTForumViewWrapper& w) {
    w.setOpts(*opts);
    return true;
  });
}

bool setForumV2(View& view, const std::string& key, const json& value) {
  if (key != "opts") return false;
  auto values = kwRCTForumV2Opts(value);
  if (!values) return false;
  return withWrapper<KWRCTForumV2ViewWrapper>(view, [&](KWRCTForumV2ViewWrapper& w) {
    auto opts = std::make_shared<ForumV2Opts>(values->forumID, values->gameID);
    opts->setNestLevel(values->nestLevel);
    w.setOpts(std::move(opts));
    return true;
  });
}

bool setZelt(View& view, const std::string& key, const json& value) {
  if (key != "opts" || !kwRCTZeltOpts(value)) return false;
  return withWrapper<KWZeltViewWrapper>(view, [&](KWZeltViewWrapper& w) {
    w.setOpts(value);
    return true;
  });
}

bool setTournament(View& view, const std::string& key, const json& value) {
  if (key != "opts") return false;
  auto opts = kwRCTTournamentOpts(value);
  if (!opts) return false;
  return withWrapper<KWRCTTournamentWrapperView>(view, [&](KWRCTTournamentWrapperView& w) {
    w.setOpts(*opts);
    return true;
  });
}

bool setLuckyDraw(View& view, const std::string& key, const json& value) {
  return withWrapper<KWRCTLuckyDrawWrapperView>(view, [&](KWRCTLuckyDrawWrapperView& w) {
    return KWRCTLuckyDrawViewManager::setProperty(w, key, value);
  });
}

bool setViewCycle(View& view, const std::string& key, const json& value) {
  if (key != "opts") return false;
  auto opts = kwRCTViewCycleOpts(value);
  if (!opts) return false;
  return withWrapper<KWRCTViewCycleWrapper>(view, [&](KWRCTViewCycleWrapper& w) {
    w.setOpts(*opts);
    return true;
  });
}

bool setPortalBar(View& view, const std::string& key, const json& value) {
  if (key != "title") return false;
  auto title = platform::script::toString(value);
  if (!title) return false;
  return withWrapper<KWThemedNavigationBar>(view, [&](KWThemedNavigationBar& bar) {
    bar.setTitle(*title);
    return true;
  });
}

std::shared_ptr<View> loadingHUD() {
  const auto size = KWLoadingHUDView::commonSize();
  return std::make_shared<KWLoadingHUDView>(platform::ui::Rect{0, 0, size.width, size.height});
}

}  // namespace

std::vector<Maker> kwRCTHostedViewManagers(KWRCTHostedViewMakers makers) {
  auto named = [makeView = makers.makeView](const char* name) -> KWRCTHostedViewManager::Maker {
    return [makeView, name]() -> std::shared_ptr<View> { return makeView ? makeView(name) : nullptr; };
  };
  std::vector<Maker> list;
  list.push_back(manager(KWRCTForumViewWrapper::kNativeViewName,
                         named(KWRCTForumViewWrapper::kNativeViewName), setForum));
  list.push_back(manager(KWRCTForumV2ViewWrapper::kNativeViewName,
                         named(KWRCTForumV2ViewWrapper::kNativeViewName), setForumV2));
  list.push_back(
      manager(KWZeltViewWrapper::kNativeViewName, named(KWZeltViewWrapper::kNativeViewName), setZelt));
  list.push_back(manager(KWRCTTournamentWrapperView::kNativeViewName,
                         named(KWRCTTournamentWrapperView::kNativeViewName), setTournament));
  list.push_back(manager(KWRCTLuckyDrawViewManager::kModuleName,
                         named(KWRCTLuckyDrawViewManager::kModuleName), setLuckyDraw));
  list.push_back(manager("KWMe", named("KWMe")));
  list.push_back(manager("KWLiveMatch", named("KWLiveMatch")));
  list.push_back(manager(
      KWRCTViewCycleWrapper::kModuleName, [] { return std::make_shared<KWRCTViewCycleWrapper>(); },
      setViewCycle));
  const auto size = KWLoadingHUDView::commonSize();
  list.push_back(manager("KWLoadingHUD", loadingHUD, {},
                         json{{"commonSize", {{"width", size.width}, {"height", size.height}}}}));
  auto bar = makers.makePortalBar;
  list.push_back(manager(
      "KWPortalBar", [bar]() -> std::shared_ptr<View> { return bar ? bar() : nullptr; }, setPortalBar,
      json{{"height", KWThemedNavigationBar::requiredHeightWithoutStatusBar()}}));
  for (auto& component : makers.componentManagers) list.push_back(std::move(component));
  return list;
}

}  // namespace tolvan
