#pragma once
// The full screen of the game-select root stack: a two-column grid of the
// cover cards of the games with a portal for a new user, one of which the
// user checks, and the enter button, which stores the checked game as the
// region's landing game and rebuilds the root UI (the game's portal opens).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "games/KWGameObject.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWCollElementDatasource;
class KWThemedNavigationBar;

class KWGameSelectViewController : public KWViewController {
 public:
  static constexpr const char* kEnterButtonID = "gameSelect.enter";
  static constexpr const char* kGridID = "gameSelect.grid";

  explicit KWGameSelectViewController(KWScreenContext context);
  std::string className() const override { return "KWGameSelectViewController"; }
  bool showNavigationBar() const override { return false; }

  void setSelectedGameID(std::optional<uint32_t> gameID);
  const std::optional<uint32_t>& selectedGameID() const { return selectedGameID_; }
  const std::vector<KWGameObject>& games() const { return games_; }
  void fetchGames();
  void didTapEnterTolvan();

  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<KWCollElementDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }
  const std::shared_ptr<platform::ui::Button>& enterTolvan() const { return enterTolvan_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  void takeGames();

  KWScreenContext context_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
  std::vector<KWGameObject> games_;
  std::optional<uint32_t> selectedGameID_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Button> enterTolvan_;
  rx::Subscription gameIDs_;
};

}  // namespace tolvan
