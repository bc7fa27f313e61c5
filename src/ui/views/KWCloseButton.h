#pragma once
// The small square button with a white cross that removes an attachment from
// a preview. The cross is drawn at fixed points, (5, 5)–(15, 15) and
// (15, 5)–(5, 15), whatever the button's size; corners round by 4 unless set.

#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWCloseButton : public platform::ui::Button {
 public:
  static constexpr double kDefaultCornerRadius = 4;

  KWCloseButton(const platform::ui::Rect& frame, const platform::ui::Color& color);
  std::string className() const override { return "KWCloseButton"; }

  const std::optional<double>& deleteCornerRadius() const { return deleteCornerRadius_; }
  // nullopt restores the radius 4.
  void setDeleteCornerRadius(std::optional<double> radius);
  const std::shared_ptr<platform::ui::ShapeLayer>& cross() const { return cross_; }

 private:
  std::optional<double> deleteCornerRadius_;
  std::shared_ptr<platform::ui::ShapeLayer> cross_;
};

}  // namespace tolvan
