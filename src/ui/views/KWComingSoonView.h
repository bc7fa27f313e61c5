#pragma once
// The themed "coming soon" placeholder: a picture of the theme above a line
// of text, the pair centred vertically between two equal spacers. The screen
// that shows it names the picture (a getter of the app's theme), so the view
// is the same for any feature and follows a change of theme.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAppTheme;

class KWComingSoonView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kTextGap = 24;

  // The theme's picture; none leaves the picture out.
  using Picture = std::shared_ptr<platform::ui::Image> (*)(const KWAppTheme& theme);

  static std::shared_ptr<KWComingSoonView> create(Picture picture, const platform::ui::Rect& frame = {});
  KWComingSoonView(Picture picture, const platform::ui::Rect& frame);
  std::string className() const override { return "KWComingSoonView"; }

  const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  void configureTheme() override;

 private:
  Picture picture_;
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::View> padding1_;
  std::shared_ptr<platform::ui::View> padding2_;
};

}  // namespace tolvan
