#pragma once
// The day-and-night icon that swings while the theme switches: 25 frames
// ("switch_animation_00" … "_24") played forwards or backwards, one half
// cycle a second, without end; didCompleteCycle sends after each half cycle.

#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"

namespace tolvan {

class KWThemeChangeIconView : public platform::ui::View {
 public:
  static std::shared_ptr<KWThemeChangeIconView> create(const platform::ui::Rect& frame);
  explicit KWThemeChangeIconView(const platform::ui::Rect& frame);
  ~KWThemeChangeIconView() override;
  std::string className() const override { return "KWThemeChangeIconView"; }

  // Forwards into the dark theme (state 0), backwards into the light one.
  void startAnimating();
  void animateHalf();
  void stopAnimating();

  uint32_t state() const { return state_; }
  rx::Signal<rx::Unit> didCompleteCycle() const { return didCompleteCycle_.signal(); }
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::vector<std::shared_ptr<platform::ui::Image>>& animationImages() const {
    return animationImages_;
  }
  void layoutSubviews() override;

 private:
  uint32_t state_ = 0;
  rx::Subject<rx::Unit> didCompleteCycle_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::vector<std::shared_ptr<platform::ui::Image>> animationImages_;
  rx::Subscription timer_;
};

}  // namespace tolvan
