#include "ui/views/KWUserTableViewCell.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWUserTableViewCell::KWUserTableViewCell(platform::ui::TableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  icon_ = KWAvatarView::create({});
  icon_->setShowBorder(true);
  icon_->setSingleBorderWidth(KWTheme::pixel());
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::boldFontOfSize(15));
  title_->setNumberOfLines(1);
  title_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  subtitle_ = std::make_shared<platform::ui::Label>();
  subtitle_->setFont(KWTheme::fontOfSize(14));
  subtitle_->setNumberOfLines(2);
  subtitle_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(icon_);
  contentView().addSubview(title_);
  contentView().addSubview(subtitle_);
  setBorderStyle(2);
  configureTheme();
}

void KWUserTableViewCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto theme = kwAppThemeOf(this);
  icon_->setSingleBorderColor(theme->avatar()->colorBorder());
  title_->setTextColor(theme->common()->primaryTextColor());
  subtitle_->setTextColor(theme->common()->primaryLighterTextColor());
}

double KWUserTableViewCell::layoutAvatar() {
  const auto content = contentView().bounds();
  icon_->setFrame({leftPadding_, content.midY() - kIconSide / 2, kIconSide, kIconSide});
  return icon_->frame().maxX() + kTextGap;
}

void KWUserTableViewCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto content = contentView().bounds();
  const double p = leftPadding_;
  const double x = layoutAvatar();
  const double right = cellAccessoryWidth() > 0 ? cellAccessoryWidth() : p;
  // A cell narrower than its avatar gets empty labels, not negative widths.
  const double w = std::max(0.0, content.width() - x - right);
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  const double t = title_->sizeThatFits({w, kUnbounded}).height;
  const double s = subtitle_->sizeThatFits({w, kUnbounded}).height;
  title_->setFrame({x, icon_->frame().minY() + (kIconSide - t - s) / 2, w, t});
  subtitle_->setFrame({x, title_->frame().maxY(), w, s});
}

}  // namespace tolvan
