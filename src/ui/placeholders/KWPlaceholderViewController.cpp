/*
 * Builds a screen whose whole content is one centred label in the theme's primary text colour. The
 * constructor only stores the strings; viewDidLoad makes the label and then calls configureTheme,
 * which skips the colouring while no label exists.
 */
#include "ui/placeholders/KWPlaceholderViewController.h"

#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWPlaceholderViewController::KWPlaceholderViewController(std::string className, std::string title)
    : className_(std::move(className)) {
  setTitle(std::move(title));
}

void KWPlaceholderViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto& root = *view();
  // The label is 80 high and starts 40 above the middle, so in a view 600 high it spans 260 to
  // 340. The flexible top and bottom margins keep it centred when the view is resized.
  nameLabel_ = std::make_shared<platform::ui::Label>(
      platform::ui::Rect{0, root.bounds().size.height / 2 - 40, root.bounds().size.width, 80});
  nameLabel_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleTopMargin |
                                  platform::ui::AutoresizingFlexibleBottomMargin);
  nameLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  nameLabel_->setNumberOfLines(0);
  nameLabel_->setFont(KWTheme::mediumFontOfSize(17));
  nameLabel_->setText(title() + "\n" + className_);
  root.addSubview(nameLabel_);
  configureTheme();
}

void KWPlaceholderViewController::configureTheme() {
  KWViewController::configureTheme();
  if (nameLabel_) nameLabel_->setTextColor(currentAppTheme()->common()->primaryTextColor());
}

}  // namespace tolvan
