#pragma once
// The one-line banner of a recorded video's detail that tells the viewer
// the channel is livestreaming now: a red-bordered live badge, the channel's
// name and "ky_is_livestreaming", and an arrow. The owner sets the name,
// the height (0 hides it) and what a tap does; a tap without an action does
// nothing. The badge and the arrow keep their size; a long name is cut.
// Follows theme switches.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class LiveNotificationView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBadgeHeight = 24;
  static std::shared_ptr<LiveNotificationView> create(const platform::ui::Rect& frame);
  explicit LiveNotificationView(const platform::ui::Rect& frame);
  std::string className() const override { return "LiveNotificationView"; }

  void updateWithName(const std::string& name);
  std::function<void()> didTap;
  void configureTheme() override;
  void layoutSubviews() override;
  // Badge height and 12 points above and below it.
  double naturalHeight() const { return kBadgeHeight + 24; }

  platform::ui::Button& liveBtn() const { return *liveBtn_; }
  platform::ui::Label& titleLb() const { return *titleLb_; }
  platform::ui::ImageView& arrowView() const { return *arrowView_; }
  platform::ui::View& bottomSeparatorView() const { return *bottomSeparatorView_; }

 private:
  std::shared_ptr<platform::ui::Button> liveBtn_;
  std::shared_ptr<platform::ui::Label> titleLb_;
  std::shared_ptr<platform::ui::ImageView> arrowView_;
  std::shared_ptr<platform::ui::View> bottomSeparatorView_;
};

}  // namespace tolvan
