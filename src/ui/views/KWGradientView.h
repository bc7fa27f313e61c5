#pragma once
// A view that shows a gradient layer behind its content and keeps it sized to
// itself. It starts with a zero frame and a clear background (sized by layout).

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWGradientView : public platform::ui::View {
 public:
  KWGradientView();
  std::string className() const override { return "KWGradientView"; }

  const std::shared_ptr<platform::ui::GradientLayer>& gradient() const { return gradient_; }
  // Stores the layer only; updateWithGradient also shows it.
  void setGradient(std::shared_ptr<platform::ui::GradientLayer> g) { gradient_ = std::move(g); }
  // Replaces the shown gradient with `g`, below all content.
  void updateWithGradient(std::shared_ptr<platform::ui::GradientLayer> g);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::GradientLayer> gradient_;
};

}  // namespace tolvan
