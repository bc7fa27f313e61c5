#pragma once
// The stream share sheet's panel for an upright device: "ky_lbl_share_to",
// one row of equal target buttons 18 points in from the sides, and a round
// cancel button 21 points above the bottom; it follows theme changes. A tap
// on a target sends its platform on `didChoosePlatform`; cancel fails it
// with the user-cancel error; the signal completes when the panel goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"
#include "rx/Subject.h"
#include "sharing/screens/KWStreamShareModel.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

// One target of the panel: the icon (55 × 55) at the top, the title along the bottom.
class KWStreamShareAlertPlatformView : public platform::ui::Button, public KWThemeable {
 public:
  static constexpr double kIconSide = 55;
  static constexpr double requiredHeight() { return 76; }

  static std::shared_ptr<KWStreamShareAlertPlatformView> create(const KWStreamShareModel& model);
  explicit KWStreamShareAlertPlatformView(const KWStreamShareModel& model);
  std::string className() const override { return "KWStreamShareAlertPlatformView"; }

  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
};

class KWStreamShareAlertView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kSideMargin = 18;
  static constexpr double kTitleTop = 35;
  static constexpr double kTitleHeight = 17;
  static constexpr double kGap = 30;
  static constexpr double kCancelBottom = 21;
  // 76 + 112 + 44 + 21.
  static double requiredHeight();

  static std::shared_ptr<KWStreamShareAlertView> create(std::vector<KWStreamShareModel> platformArr);
  explicit KWStreamShareAlertView(std::vector<KWStreamShareModel> platformArr);
  ~KWStreamShareAlertView() override;
  std::string className() const override { return "KWStreamShareAlertView"; }

  rx::Signal<int32_t> didChoosePlatform() const { return didChoosePlatform_.signal(); }
  const std::vector<KWStreamShareModel>& platformArr() const { return platformArr_; }
  const std::shared_ptr<platform::ui::Label>& shareTitle() const { return shareTitle_; }
  const std::shared_ptr<platform::ui::View>& btnContainer() const { return btnContainer_; }
  const std::vector<std::shared_ptr<KWStreamShareAlertPlatformView>>& btns() const { return btns_; }
  const std::shared_ptr<platform::ui::Button>& btnCanel() const { return btnCanel_; }

  void didTapCancel();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::vector<KWStreamShareModel> platformArr_;
  rx::Subject<int32_t> didChoosePlatform_;
  std::shared_ptr<platform::ui::Label> shareTitle_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::vector<std::shared_ptr<KWStreamShareAlertPlatformView>> btns_;
  std::shared_ptr<platform::ui::Button> btnCanel_;
  std::vector<platform::Subscription> taps_;
};

}  // namespace tolvan
