#pragma once
// The lucky draw as a component of script screens ("KWLuckyDraw"): the
// script-UI wheel of one game (exclusiveGameID) with the rules link under it
// and the history button at the top right. Its view model loads, spins,
// counts down and shows the history through the operations below. The
// themed lucky-draw screen embeds it and sets its properties itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Button;
class ScrollView;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWLuckyDrawHistoryObject;
class KWRCTLuckyDrawViewModel;
class KWRCTSpinnerView;

class KWRCTLuckyDrawView : public platform::ui::View,
                           public KWGameConnectableLuckyDrawView,
                           public KWThemeable {
 public:
  static constexpr const char* kHistoryButtonID = "rctluckydraw.history";
  static constexpr const char* kDisclaimerID = "rctluckydraw.disclaimer";

  // Built with its view model, registered for theme changes and themed.
  static std::shared_ptr<KWRCTLuckyDrawView> initWithFrame(const platform::ui::Rect& frame,
                                                           KWScreenContext context);
  KWRCTLuckyDrawView(const platform::ui::Rect& frame, KWScreenContext context);
  std::string className() const override { return "KWRCTLuckyDrawView"; }

  uint32_t gameID() const { return gameID_; }
  // Stores the id and starts the view model's pipelines for it (each time).
  void setGameID(uint32_t gameID);
  const std::optional<std::string>& bgImageURL() const { return bgImageURL_; }
  void setBgImageURL(std::optional<std::string> url) { bgImageURL_ = std::move(url); }
  const std::optional<platform::ui::Color>& fontColor() const { return fontColor_; }
  void setFontColor(std::optional<platform::ui::Color> color) { fontColor_ = color; }

  const std::shared_ptr<KWRCTSpinnerView>& spinnerView() const { return spinnerView_; }
  const std::shared_ptr<KWRCTLuckyDrawViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<KWRCTLuckyDrawViewModel> viewModel);
  const std::shared_ptr<platform::ui::Button>& disclaimer() const { return disclaimer_; }
  const std::shared_ptr<platform::ui::Button>& historyButton() const { return historyButton_; }
  rx::Signal<rx::Unit> didTapHistory() const { return didTapHistory_.signal(); }

  // Alerts on the front-most presented screen.
  void showCongratsAlertWithAttempt(const std::shared_ptr<KWLuckyDrawHistoryObject>& entry);
  void showGameNotAvailableAlert() override;
  void present(const std::shared_ptr<platform::ui::ViewController>& controller);
  void didTapDisclaimer();

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  KWScreenContext context_;
  uint32_t gameID_ = 0;
  std::optional<std::string> bgImageURL_;
  std::optional<platform::ui::Color> fontColor_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWRCTSpinnerView> spinnerView_;
  std::shared_ptr<platform::ui::Button> disclaimer_;
  std::shared_ptr<platform::ui::Button> historyButton_;
  std::shared_ptr<KWRCTLuckyDrawViewModel> viewModel_;
  rx::Subject<rx::Unit> didTapHistory_;
  platform::Subscription historyTap_, disclaimerTap_;
};

}  // namespace tolvan
