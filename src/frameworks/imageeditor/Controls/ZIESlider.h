#pragma once
// The value slider of the adjustment screens: a knob that shows the value,
// an orange line from the middle to the knob, and a detent of 3 units either
// side of the middle when the knob is let go.

#include <memory>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace tolvan {

class ZIESlider;

class ZIE_EXPORT ZIESliderDelegate {
 public:
  virtual ~ZIESliderDelegate() = default;
  virtual void sliderDidChangeValue(ZIESlider& slider, double value) = 0;
};

class ZIE_EXPORT ZIESlider : public platform::ui::View {
 public:
  static std::shared_ptr<ZIESlider> make(const platform::ui::Rect& frame);
  explicit ZIESlider(const platform::ui::Rect& frame);
  std::string className() const override { return "ZIESlider"; }

  void setDelegate(std::weak_ptr<ZIESliderDelegate> d) { delegate_ = std::move(d); }
  double currentValue() const { return current_; }
  // Clamped to minValue … maxValue (raised first, then lowered).
  void setCurrentValue(double v);
  double minValue() const { return min_; }
  void setMinValue(double v);
  double maxValue() const { return max_; }
  void setMaxValue(double v);

  void layoutSubviews() override;
  void didPanSlider(platform::ui::GestureRecognizer& pan);

  const std::shared_ptr<platform::ui::View>& sliderTrack() const { return track_; }
  const std::shared_ptr<platform::ui::View>& sliderTrackHighlighted() const { return trackHighlighted_; }
  const std::shared_ptr<platform::ui::View>& movingUnit() const { return movingUnit_; }
  const std::shared_ptr<platform::ui::Label>& sliderLabel() const { return label_; }

 private:
  void setup();
  std::weak_ptr<ZIESliderDelegate> delegate_;
  std::shared_ptr<platform::ui::View> track_, trackHighlighted_, movingUnit_;
  std::shared_ptr<platform::ui::ImageView> centreDot_, draggableDot_;
  std::shared_ptr<platform::ui::Label> label_;
  double min_ = 0, max_ = 99, current_ = 0;
};

}  // namespace tolvan
