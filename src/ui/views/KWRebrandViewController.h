#pragma once
// The modal card that introduces the day and night looks and lets the user
// pick one: a title, the day and night pictures side by side with a radio
// under each, an OK button and a close button in the card's corner. The day
// radio starts selected whatever the current theme; OK applies the choice
// (light for day, dark for night) and closes; closing or tapping outside the
// controls changes nothing. The card grows in and shrinks out.

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWTransformTransitioningDelegate.h"

namespace tolvan {

class KWTransformAnimator;
class KWLayoutableButton;
class KWRebrandOkayButton;
class KWRebrandRadio;

class KWRebrandViewController : public KWViewController, public KWTransformTransitioningDelegate {
 public:
  static constexpr double kCardSideInset = 40;
  static constexpr double kCloseButtonRoom = 15;
  static constexpr double kOkMinWidth = 103;

  // Applies a theme type; without one the screen sets it on its window's theme
  // manager when it differs.
  using ThemeSetter = std::function<void(KWThemeType)>;

  static std::shared_ptr<KWRebrandViewController> create(ThemeSetter setUpTheme = {});
  KWRebrandViewController();  // for make_shared; use create()
  std::string className() const override { return "KWRebrandViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void didTapDay();
  void didTapNight();
  void didTapOk();
  void didTapCancel();

  const std::shared_ptr<KWTransformAnimator>& animator() const { return animator_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::ImageView>& dayBanner() const { return dayBanner_; }
  const std::shared_ptr<platform::ui::ImageView>& nightBanner() const { return nightBanner_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }
  const std::shared_ptr<platform::ui::Label>& switchDayNightModeLbl() const { return title_; }
  const std::shared_ptr<KWRebrandRadio>& dayRadio() const { return dayRadio_; }
  const std::shared_ptr<KWRebrandRadio>& nightRadio() const { return nightRadio_; }
  const std::shared_ptr<KWRebrandOkayButton>& okBtn() const { return okBtn_; }
  const std::shared_ptr<KWLayoutableButton>& closeBtn() const { return closeBtn_; }

 private:
  void configureConstraints();

  ThemeSetter setUpTheme_;
  std::shared_ptr<KWTransformAnimator> animator_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::ImageView> dayBanner_;
  std::shared_ptr<platform::ui::ImageView> nightBanner_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Label> title_;
  std::shared_ptr<KWRebrandRadio> dayRadio_;
  std::shared_ptr<KWRebrandRadio> nightRadio_;
  std::shared_ptr<KWRebrandOkayButton> okBtn_;
  std::shared_ptr<KWLayoutableButton> closeBtn_;
};

}  // namespace tolvan
