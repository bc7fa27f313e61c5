/*
 * Gives the login rows their common frame, icon, divider and styled field. The constructor creates
 * and styles the pieces but places none of them. A row calls layoutIconAndDivider from its own
 * layout and continues from the x it returns.
 */
#include "account/screens/login/KWLoginInputRow.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLoginSignup.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

KWLoginInputRow::KWLoginInputRow(const std::string& iconName, const std::string& placeholderKey,
                                 std::shared_ptr<TextField> field)
    : textField_(std::move(field)) {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(Color::clear());
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setBorderColor(theme->common()->separatorColor());
  layer()->setCornerRadius(2);
  // Keeps the divider, which runs the full height, inside the rounded corners.
  setClipsToBounds(true);
  icon_ = std::make_shared<ImageView>(ImageAssets::shared().named(iconName));
  addSubview(icon_);
  divider_ = std::make_shared<View>();
  divider_->setBackgroundColor(theme->common()->separatorColor());
  addSubview(divider_);
  login_themeTextField(*textField_, placeholderKey);
  addSubview(textField_);
}

void KWLoginInputRow::login_themeTextField(TextField& field, const std::string& placeholderKey) {
  auto theme = kwAppThemeOf(&field);
  field.setFont(KWTheme::fontOfSize(15));
  field.setTextColor(theme->common()->primaryTextColor());
  field.setPlaceholderColor(theme->loginSignup()->colorPlaceholder());
  field.setPlaceholder(kwPhraseOf(&field, placeholderKey));
}

void KWLoginInputRow::turnArrow(Button& arrow, int state) {
  // The picture turns, not the button: its tap area stays as laid out.
  if (state == 1) arrow.imageView()->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
  // 270 degrees, the opposite direction to state 1. A state other than 1 or 2 leaves the picture's
  // present turn alone.
  if (state == 2) arrow.imageView()->setTransform(AffineTransform::rotation(3 * std::numbers::pi / 2));
}

// Works from the leading edge. In a row 44 high, a 20 by 20 icon sits at x 15, y 12 and ends at
// 35, which puts the divider at 50.
double KWLoginInputRow::layoutIconAndDivider() {
  const Rect b = bounds();
  // A missing image counts as zero size, so the divider moves to 30 and the row still lays out.
  Size iconSize = icon_->image() ? icon_->image()->size() : Size{0, 0};
  icon_->setFrame({kIconInset, (b.height() - iconSize.height) / 2, iconSize.width, iconSize.height});
  const double dividerX = icon_->frame().maxX() + kDividerGap;
  divider_->setFrame({dividerX, 0, KWTheme::pixel(), b.height()});
  return divider_->frame().maxX();
}

}  // namespace tolvan
