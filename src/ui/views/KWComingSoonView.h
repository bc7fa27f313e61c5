#pragma once
// The themed "coming soon" placeholder: the theme's picture above a line of
// text, the pair centred vertically between two equal spacers.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWComingSoonView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kTextGap = 24;

  static std::shared_ptr<KWComingSoonView> create(const platform::ui::Rect& frame = {});
  explicit KWComingSoonView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWComingSoonView"; }

  const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  void configureTheme() override;

 private:
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::View> padding1_;
  std::shared_ptr<platform::ui::View> padding2_;
};

}  // namespace tolvan
