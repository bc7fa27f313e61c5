#pragma once
// The two-line navigation title: a title and, when not empty, a smaller
// subtitle under it, both centred. Themed like the navigation bar's title.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWTitleView : public platform::ui::View, public KWThemeable {
 public:
  // Registered with the theme manager and themed once.
  static std::shared_ptr<KWTitleView> create(const platform::ui::Rect& frame);
  explicit KWTitleView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWTitleView"; }

  const std::optional<std::string>& title() const { return title_; }
  // The same title again changes nothing (no layout).
  void setTitle(std::optional<std::string> title);
  const std::optional<std::string>& subTitle() const { return subTitle_; }
  void setSubTitle(std::optional<std::string> subTitle);
  // Overwritten by the next theme switch.
  void setSubtitleColor(const platform::ui::Color& color);
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::Label& subTitleLabel() const { return *subTitleLabel_; }
  // 0.7 of the main screen's width.
  static double maxTitleWidth();
  int layoutPasses() const { return layoutPasses_; }

  void configureTheme() override;
  void layoutSubviews() override;
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

 private:
  void updateTitles();

  std::optional<std::string> title_;
  std::optional<std::string> subTitle_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Label> subTitleLabel_;
  int layoutPasses_ = 0;
};

}  // namespace tolvan
