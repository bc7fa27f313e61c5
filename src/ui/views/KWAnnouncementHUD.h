#pragma once
// The small red announcement banner a screen drops over a view for two
// seconds: a speaker icon, a thin divider, a title and a sub-title. At most
// one per view: a new one removes the old at once. The banner is at most the
// view's size less twice the padding, centred horizontally, and placed by its
// alignment: 0 centred, 1 at the top, 2 at the bottom (others: at y 0).

#include <cstdint>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWAnnouncementHUD : public platform::ui::View {
 public:
  static constexpr double kShowTime = 2;
  static constexpr double kFadeDuration = 0.2;
  static constexpr double kDefaultPadding = 12.5;

  KWAnnouncementHUD(const platform::ui::AttributedString& text, const platform::ui::AttributedString& subText,
                    bool expandToMaxWidth);
  // Arms the removal timer, bound to a weak self (made with platform::makeStarted).
  void start();
  std::string className() const override { return "KWAnnouncementHUD"; }

  static std::shared_ptr<KWAnnouncementHUD> showHUDInView(platform::ui::View& view,
                                                          const platform::ui::AttributedString& text,
                                                          const platform::ui::AttributedString& subText,
                                                          int64_t alignment, double padding = kDefaultPadding,
                                                          bool expandToMaxWidth = false);
  static void hideAllHUDsForView(platform::ui::View& view);
  // Fades out, then leaves its view.
  void removeHUD();

  platform::ui::Label& titleLb() const { return *titleLb_; }
  platform::ui::Label& subTitleLb() const { return *subTitleLb_; }
  platform::ui::View& dividerView() const { return *dividerView_; }
  platform::ui::ImageView& speakerView() const { return *speakerView_; }
  const std::shared_ptr<platform::ui::GradientLayer>& backgroundLayer() const { return backgroundLayer_; }

  void layoutSubviews() override;

 private:
  // The banner's height when it is `width` wide.
  double heightForWidth(double width) const;
  double fittingWidth() const;
  double textWidth(double width) const;

  std::shared_ptr<platform::ui::GradientLayer> backgroundLayer_;
  std::shared_ptr<platform::ui::ImageView> speakerView_;
  std::shared_ptr<platform::ui::View> dividerView_;
  std::shared_ptr<platform::ui::Label> titleLb_;
  std::shared_ptr<platform::ui::Label> subTitleLb_;
  platform::ScheduledTask removeTimer_;
  bool expandToMaxWidth_;
};

}  // namespace tolvan
