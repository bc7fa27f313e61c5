#pragma once
// The empty state of the live pages (profile, suggestions, gift ranking): a
// picture over a title (18 points) and a subtitle (15 points), each centred
// and on one line, the block centred 40 points above the view's middle.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class LiveEmptyView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kRaise = 40;
  static constexpr double kTitleGap = 15;
  static constexpr double kSubtitleGap = 12;

  // Built with its texts, registered with the theme manager and themed.
  static std::shared_ptr<LiveEmptyView> create(std::shared_ptr<platform::ui::Image> image, std::string title,
                                               std::string subtitle);
  LiveEmptyView(std::shared_ptr<platform::ui::Image> image, std::string title, std::string subtitle);
  std::string className() const override { return "LiveEmptyView"; }

  const std::shared_ptr<platform::ui::View>& containerView() const { return containerView_; }
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::Label>& lblTitle() const { return lblTitle_; }
  const std::shared_ptr<platform::ui::Label>& lblSubTitle() const { return lblSubTitle_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> lblTitle_, lblSubTitle_;
};

}  // namespace tolvan
