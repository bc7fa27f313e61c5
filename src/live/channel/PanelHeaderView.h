#pragma once
// The section header over a channel's panels: a title (12 points) 12 points
// inside every edge, so the header is the title's height and 24 high, with a
// hairline along its top.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class PanelHeaderView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kPadding = 12;

  static std::shared_ptr<PanelHeaderView> create();
  PanelHeaderView();
  std::string className() const override { return "PanelHeaderView"; }

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);

  const std::shared_ptr<platform::ui::Label>& titleLb() const { return titleLb_; }
  const std::shared_ptr<platform::ui::View>& dividerView() const { return dividerView_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> titleLb_;
  std::shared_ptr<platform::ui::View> dividerView_;
  std::optional<std::string> title_;
};

}  // namespace tolvan
