#pragma once
// A horizontal slider for a value between a minimum and a maximum: a hairline
// track from x = 24 to W − 24 with a dot at its middle, a round thumb with the
// value (no decimals) above it, and a highlighted stretch between the middle
// and the thumb. A drag must start on the thumb's column; on release the value
// snaps to the middle when within 3 of it. Owners watch `currentValueChanged`.
//
// A range whose maximum does not exceed its minimum holds the minimum and
// keeps the thumb on the middle.

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"

namespace tolvan {

class KWSliderCircle;

struct KWSliderConfig {
  platform::ui::Color dotColor;
  platform::ui::Color trackColor;
  platform::ui::Color trackHighlightColor;
  platform::ui::Color backgroundColor;
  double minValue = 0;
  double maxValue = 1;
};

class KWSlider : public platform::ui::View {
 public:
  static constexpr double kTrackInset = 24;
  static constexpr double kSnapDistance = 3;
  static constexpr double kThumbSize = 20;

  explicit KWSlider(KWSliderConfig config);
  std::string className() const override { return "KWSlider"; }

  const KWSliderConfig& config() const { return config_; }
  double currentValue() const { return currentValue_; }
  void setCurrentValue(double value);
  // Every stored value, in order.
  rx::Signal<double> currentValueChanged() const { return changed_.signal(); }
  void didPanSlider(platform::ui::GestureRecognizer& pan);
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::View>& sliderTrack() const { return sliderTrack_; }
  const std::shared_ptr<platform::ui::View>& sliderTrackHighlighted() const {
    return sliderTrackHighlighted_;
  }
  const std::shared_ptr<KWSliderCircle>& centerDot() const { return centerDot_; }
  const std::shared_ptr<platform::ui::View>& movingUnit() const { return movingUnit_; }
  const std::shared_ptr<KWSliderCircle>& draggableDot() const { return draggableDot_; }
  const std::shared_ptr<platform::ui::Label>& sliderLabel() const { return sliderLabel_; }

 private:
  double fraction() const;

  KWSliderConfig config_;
  double currentValue_ = 0;
  rx::Subject<double> changed_;
  std::shared_ptr<platform::ui::View> sliderTrack_;
  std::shared_ptr<platform::ui::View> sliderTrackHighlighted_;
  std::shared_ptr<KWSliderCircle> centerDot_;
  std::shared_ptr<platform::ui::View> movingUnit_;
  std::shared_ptr<KWSliderCircle> draggableDot_;
  std::shared_ptr<platform::ui::Label> sliderLabel_;
};

}  // namespace tolvan
