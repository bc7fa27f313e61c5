#pragma once
// The body of the native lucky-draw screen: the wheel of the selected game
// of the user's region, a header row with the selected game (it opens the
// game chooser) and the history button, the rules button under it, and the
// coming-soon or no-network placeholder when there is nothing to spin.
//
// It keeps the configuration on display with a view state
// (KWLuckyDrawViewStateConfigTuple) and refreshes it on six events: the
// wheel's refresh button, the no-network retry, the end of the cooldown
// count-down, the TCP login reaching "logged in" (its current value too), a
// region change, and a spin refused for an outdated game version. A newer
// refresh, spin or history request replaces one in flight. A spin runs from
// the tap to the congratulations alert and the count-down.
//
// Exclusive-game mode (setUpExclusivelyForGameID) offers one game alone.
// Everything runs on the main loop; every pipeline holds the view weakly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWNotifyEvents.h"
#include "hub/KWScreenContext.h"
#include "luckydraw/screens/KWLuckyDrawViewState.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "luckydraw/views/native/KWSpinnerViewDatasource.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWNoNetworkView.h"

namespace tolvan {

class KWComingSoonView;
class KWLuckyDrawCatInfoView;
class KWLuckyDrawGameObject;
class KWLuckyDrawGameSelectModal;
class KWLuckyDrawHistoryView;
class KWLuckyDrawResultObject;
class KWLuckyDrawScreenSource;
class KWLuckyDrawSelectedGameView;
class KWSpinnerView;

class KWLuckyDrawView : public platform::ui::View,
                        public KWSpinnerViewDatasource,
                        public KWSpinnerCountDownDelegate,
                        public KWNotifyListener,
                        public KWNoNetworkViewDelegate,
                        public KWGameConnectableLuckyDrawView,
                        public KWThemeable {
 public:
  using GamePtr = std::shared_ptr<KWLuckyDrawGameObject>;
  static constexpr const char* kHistoryButtonID = "luckydraw.history";
  static constexpr const char* kInfoButtonID = "luckydraw.info";
  static constexpr const char* kSelectedGameID = "luckydraw.selectedGame";
  static constexpr double kHeaderHeight = 52;
  static constexpr double kHeaderButtonWidth = 67;

  // Built, wired and themed; its pipelines start at once.
  static std::shared_ptr<KWLuckyDrawView> create(KWScreenContext context);
  explicit KWLuckyDrawView(KWScreenContext context);
  ~KWLuckyDrawView() override;
  std::string className() const override { return "KWLuckyDrawView"; }

  void setUpExclusivelyForGameID(uint32_t gameID);

  const KWLuckyDrawViewStateConfigTuple& stateConfigTuple() const { return tuple_; }
  void setStateConfigTuple(KWLuckyDrawViewStateConfigTuple tuple);
  void refreshSpinnerView();

  GamePtr selectedGame() const;
  double coolDownRemaining() const;
  const std::shared_ptr<KWLuckyDrawResultObject>& lastAttempt() const { return lastAttempt_; }
  const GamePtr& exclusiveGame() const { return exclusiveGame_; }

  // Parts, for the screen and tests.
  const std::shared_ptr<KWSpinnerView>& spinnerView() const { return spinnerView_; }
  const std::shared_ptr<KWLuckyDrawSelectedGameView>& selectedGameView() const { return selectedGameView_; }
  const std::shared_ptr<KWLuckyDrawGameSelectModal>& gameSelectModal() const { return gameSelectModal_; }
  const std::shared_ptr<platform::ui::View>& dropdownContainerView() const { return dropdownContainerView_; }
  const std::shared_ptr<platform::ui::Button>& historyBtn() const { return historyBtn_; }
  const std::shared_ptr<platform::ui::Button>& btnInfo() const { return btnInfo_; }
  const std::shared_ptr<KWLuckyDrawCatInfoView>& infoView() const { return infoView_; }
  const std::shared_ptr<platform::ui::Label>& networkErrorLabel() const { return networkErrorLabel_; }
  const std::shared_ptr<KWComingSoonView>& comingSoon() const { return comingSoon_; }
  const std::shared_ptr<KWNoNetworkView>& noNetwork() const { return noNetwork_; }

  // KWGameConnectableLuckyDrawView
  void showGameNotAvailableAlert() override;
  // KWSpinnerViewDatasource
  uint64_t spinnerTotalEntriesCount() override;
  platform::ui::Color spinnerEntryBackgroundColorAtIndex(uint64_t index) override;
  std::optional<std::string> spinnerEntryImageURLAtIndex(uint64_t index) override;
  void spinnerDidTapSpinButton(KWSpinnerView& spinner) override;
  void spinnerDidStopSpinning(KWSpinnerView& spinner) override;
  void spinnerDidTapAtIndex(KWSpinnerView& spinner, uint64_t index) override;
  // KWSpinnerCountDownDelegate
  void didStopCountDown() override;
  // KWNoNetworkViewDelegate
  void networkViewDidTapDone(KWNoNetworkView& view) override;
  // KWNotifyListener
  void notifyDidChangeRegionTo(const std::string& region) override;

  void didTapInfo();
  void configureTheme() override;
  void layoutSubviews() override;
  platform::ui::View* hitTest(platform::ui::Point p) override;
  // The key of the bubble's pop animation on its layer.
  static constexpr const char* kBubblePopKey = "easeoutback";

 private:
  void setUpSignals();
  void refresh(KWLuckyDrawRefreshMode mode);
  void didTapSelectedGame();
  void didSelectGame();
  void didTapHistory();
  void spin();
  void hideInfoView();
  void fadeInfoViewOut();
  void present(const std::shared_ptr<platform::ui::ViewController>& alert);

  // The session's lucky draw and the TCP login, read anew for each use: a
  // view outliving its session reaches none.
  std::shared_ptr<KWLuckyDrawScreenSource> source() const;
  bool isTCPLoggedIn() const;

  KWScreenContext context_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWSpinnerView> spinnerView_;
  std::shared_ptr<KWLuckyDrawSelectedGameView> selectedGameView_;
  std::shared_ptr<KWLuckyDrawGameSelectModal> gameSelectModal_;
  std::shared_ptr<platform::ui::View> dropdownContainerView_;
  std::shared_ptr<platform::ui::View> bottomDivider_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Button> historyBtn_;
  std::shared_ptr<platform::ui::Button> btnInfo_;
  std::shared_ptr<KWLuckyDrawCatInfoView> infoView_;
  std::shared_ptr<platform::ui::Label> networkErrorLabel_;
  std::shared_ptr<KWComingSoonView> comingSoon_;
  std::shared_ptr<KWNoNetworkView> noNetwork_;
  std::shared_ptr<KWLuckyDrawHistoryView> historyView_;

  KWLuckyDrawViewStateConfigTuple tuple_;
  std::shared_ptr<KWLuckyDrawResultObject> lastAttempt_;
  GamePtr exclusiveGame_;
  std::optional<std::string> lastRegion_;
  rx::Subject<platform::Error> didReceieveGameVersionError_;
  rx::Subject<GamePtr> didTriggerGameUnavailable_;

  platform::Subscription loginWatch_, refreshRequest_, spinRequest_, historyRequest_, exclusiveRequest_;
  platform::Subscription versionErrors_, unavailable_, gameSelected_;
  platform::Subscription selectedTap_, historyTap_, infoTap_, infoFade_;
};

}  // namespace tolvan
