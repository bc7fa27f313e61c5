#include "ui/views/KWBottomPanelSlide.h"

#include "platform/ui/View.h"

namespace tolvan {

using platform::ui::AffineTransform;

void kwSlidePanelIn(const std::shared_ptr<platform::ui::View>& panel, platform::ui::View& superview,
                    const platform::ui::Rect& frame, double seconds, std::function<void()> completion) {
  auto& v = *panel;
  if (v.superview() != &superview) {
    v.removeFromSuperview();
    superview.addSubview(panel);
  }
  v.setHidden(false);
  v.setTransform(AffineTransform::identity());
  v.setFrame(frame);
  v.layoutIfNeeded();
  v.setTransform(AffineTransform::translation(0, frame.height()));
  std::weak_ptr<platform::ui::View> weak = panel;
  platform::ui::View::animate(
      seconds,
      [weak] {
        if (auto p = weak.lock()) p->setTransform(AffineTransform::identity());
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

void kwSlidePanelOut(const std::shared_ptr<platform::ui::View>& panel, double seconds,
                     std::function<void()> completion) {
  const double h = panel->frame().height();
  std::weak_ptr<platform::ui::View> weak = panel;
  platform::ui::View::animate(
      seconds,
      [weak, h] {
        if (auto p = weak.lock()) p->setTransform(AffineTransform::translation(0, h));
      },
      [weak, completion = std::move(completion)](bool) {
        if (auto p = weak.lock()) {
          p->setTransform(AffineTransform::identity());
          p->setHidden(true);
          p->removeFromSuperview();
        }
        if (completion) completion();
      });
}

}  // namespace tolvan
