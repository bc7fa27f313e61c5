#pragma once
// The rows of the portal's choose-game popover: one game row per game with a
// portal (in the game manager's order, taken once), the portal's game marked,
// each game's unread comment count while its red dot shows, and the lucky
// draw row when the region offers it. Tapping a game closes the popover and
// switches the portal; the lucky draw row closes it and opens the lucky
// draw (a guest gets the login). The list rebuilds on comment counts, game
// red dots, a new current user, and the game list, content info and lucky
// draw reloads (again, forced, when the testers switch the game list).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "games/KWGameObject.h"
#include "games/screens/KWMeGameElement.h"
#include "hub/KWNotifyEvents.h"
#include "hub/KWScreenContext.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWClientStream;
class KWGameScreenServices;

class KWChooseGameDatasource : public RZElementsDatasource,
                               public KWMeGameElementDelegate,
                               public KWNotifyListener,
                               public KWThemeable {
 public:
  static std::shared_ptr<KWChooseGameDatasource> create(platform::ui::ViewController& presentingController,
                                                        KWScreenContext context);
  KWChooseGameDatasource(std::weak_ptr<platform::ui::ViewController> presenting, KWScreenContext context);

  const std::vector<KWGameObject>& games() const { return games_; }
  // The keys of the entries other features add (ui/ports/KWFeatureEntries.h)
  // that show now.
  const std::set<std::string>& shownAddedEntries() const { return shownAddedEntries_; }

  void meGameElementDidTapInstall(KWMeGameElement& element) override;
  void notifyRefreshGameListDev() override;
  void configureTheme() override;

 private:
  void buildRows(RZRootElement& root);
  void setupSignals();
  void reload(bool force);
  void rebuild();
  void dismissThen(std::function<void()> next);
  std::shared_ptr<KWGameScreenServices> services() const;

  std::weak_ptr<platform::ui::ViewController> presenting_;
  KWScreenContext context_;
  std::vector<KWGameObject> games_;
  std::set<std::string> shownAddedEntries_;
  std::vector<rx::Subscription> signals_;
  std::vector<rx::Subscription> reloads_;
};

}  // namespace tolvan
