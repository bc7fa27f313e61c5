#include "ui/views/KWCloseButton.h"

#include "platform/ui/Path.h"
#include "platform/ui/ShapeLayer.h"

namespace tolvan {

KWCloseButton::KWCloseButton(const platform::ui::Rect& frame, const platform::ui::Color& color)
    : Button(platform::ui::ButtonType::Custom), cross_(std::make_shared<platform::ui::ShapeLayer>()) {
  setFrame(frame);
  setBackgroundColor(color);
  platform::ui::Path path;
  path.moveTo({5, 5});
  path.lineTo({15, 15});
  path.moveTo({15, 5});
  path.lineTo({5, 15});
  cross_->path = path;
  cross_->strokeColor = platform::ui::Color::whiteColor();
  cross_->fillColor = platform::ui::Color::whiteColor();
  cross_->lineWidth = 1;
  cross_->setFrame({0, 0, frame.width(), frame.height()});
  layer()->addSublayer(cross_);
  layer()->setCornerRadius(kDefaultCornerRadius);
  setClipsToBounds(true);
}

void KWCloseButton::setDeleteCornerRadius(std::optional<double> radius) {
  deleteCornerRadius_ = radius;
  layer()->setCornerRadius(radius.value_or(kDefaultCornerRadius));
}

}  // namespace tolvan
