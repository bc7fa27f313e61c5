#pragma once
// The view of the portal module ("GameDetail") for one game: a root view on
// the host manager's current bridge with the game-detail properties (from
// the deep link when there is one), a loading spinner in an 89 × 89 box
// until the module draws (none when the link's "me" is set), and a new root
// view each time the host manager replaces its bridge.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "ports/KWPortalPage.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::script {
class ScriptRootView;
}

namespace tolvan {

class KWLoadingHUDView;
class KWReactManager;

class KWReactGameDetailView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWReactGameDetailView> initWithGameID(uint32_t gameID, std::string module,
                                                               std::weak_ptr<KWReactManager> react);
  static std::shared_ptr<KWReactGameDetailView> initWithDeeplink(const KWPortalPageLink& deeplink,
                                                                 std::string module,
                                                                 std::weak_ptr<KWReactManager> react);
  KWReactGameDetailView(uint32_t gameID, std::optional<KWPortalPageLink> deeplink, std::string module,
                        std::weak_ptr<KWReactManager> react);
  ~KWReactGameDetailView() override;
  std::string className() const override { return "KWReactGameDetailView"; }

  uint32_t gameID() const { return gameID_; }
  const std::optional<KWPortalPageLink>& deeplink() const { return deeplink_; }
  const std::string& module() const { return module_; }
  const std::shared_ptr<platform::script::ScriptRootView>& rootView() const { return rootView_; }
  const std::shared_ptr<KWLoadingHUDView>& loadingHud() const { return loadingHud_; }

  void setUpRootView();
  void layoutSubviews() override;
  void configureTheme() override;

 private:
  void start();

  uint32_t gameID_;
  std::optional<KWPortalPageLink> deeplink_;
  std::string module_;
  std::weak_ptr<KWReactManager> react_;
  std::shared_ptr<platform::script::ScriptRootView> rootView_;
  std::shared_ptr<KWLoadingHUDView> loadingHud_;
  platform::Subscription bridgeUpdates_;
};

}  // namespace tolvan
