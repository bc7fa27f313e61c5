#pragma once
// A dot of the centre-zero slider: an outer ring, a gap ring and a filled
// centre, made of three round layers from its configuration.

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace tolvan {

struct KWSliderCircleConfig {
  platform::ui::Color outerColor;
  double outerWidth = 0;
  platform::ui::Color midColor;
  double midWidth = 0;
  platform::ui::Color centerColor;
};

class KWSliderCircle : public platform::ui::View {
 public:
  explicit KWSliderCircle(KWSliderCircleConfig config);
  std::string className() const override { return "KWSliderCircle"; }
  const KWSliderCircleConfig& config() const { return config_; }
  void layoutSubviews() override;

 private:
  KWSliderCircleConfig config_;
  std::shared_ptr<platform::ui::View> mid_;
  std::shared_ptr<platform::ui::View> center_;
};

}  // namespace tolvan
