#pragma once
// A round icon: in ring mode (0) a white disc inset by `padding` inside a
// hairline ring with the image centred at 70 % of the disc; in plain mode (1)
// only the image, filling the view. Its intrinsic size is dimension × dimension.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWRoundIconView : public platform::ui::View {
 public:
  static constexpr double kDefaultDimension = 84;
  static constexpr double kDefaultPadding = 4;

  // A dimension or padding of 0 or less takes the default.
  explicit KWRoundIconView(const platform::ui::Rect& frame, double dimension = 0, double padding = 0);
  std::string className() const override { return "KWRoundIconView"; }

  double dimension() const { return dimension_; }
  double padding() const { return padding_; }
  uint32_t contentViewMode() const { return mode_; }
  void setContentViewMode(uint32_t mode);
  const std::shared_ptr<platform::ui::View>& iconBackgroundView() const { return disc_; }
  const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return imageView_; }

  platform::ui::Size intrinsicContentSize() const override { return {dimension_, dimension_}; }
  void layoutSubviews() override;

 private:
  void setupContentsMode();

  double dimension_;
  double padding_;
  uint32_t mode_ = 0;
  std::shared_ptr<platform::ui::View> disc_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
};

}  // namespace tolvan
