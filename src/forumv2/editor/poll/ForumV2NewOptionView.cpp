/*
 * Shows the "add an option" row of a poll as an icon and a prompt, both placed by hand from the
 * row's width. It has no action of its own: the label is only made able to take touches, so that
 * its user can attach a tap to it.
 */
#include "forumv2/editor/poll/ForumV2NewOptionView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<ForumV2NewOptionView> ForumV2NewOptionView::create() {
  // Registration needs a shared owner, which the constructor cannot supply, so it happens here.
  auto row = std::make_shared<ForumV2NewOptionView>();
  kwRegisterThemeable(row.get(), row);
  row->configureTheme();
  return row;
}

ForumV2NewOptionView::ForumV2NewOptionView()
    : btn_(std::make_shared<platform::ui::Button>()), lbl_(std::make_shared<platform::ui::Label>()) {
  btn_->setImage(platform::ui::ImageAssets::shared().named("vote_add_ic_default"),
                 platform::ui::ControlStateNormal);
  lbl_->setText(kwPhraseOf(this, "ky_vote_option_placeholder"));
  lbl_->setFont(KWTheme::fontOfSize(kFontSize));
  lbl_->setUserInteractionEnabled(true);
  addSubview(btn_);
  addSubview(lbl_);
}

void ForumV2NewOptionView::layoutRow() {
  const double W = bounds().width();
  btn_->setFrame({kPadding, 22, 15, 15});
  const double x = btn_->frame().maxX() + kPadding;
  // At a width of 320 the icon ends at 27, and the label runs from 39 to 308, 12 points short of
  // the edge. Both are centred on y 29.5.
  lbl_->setFrame({x, 19.5, W - btn_->frame().maxX() - 2 * kPadding, 20});
}

void ForumV2NewOptionView::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  if (!theme) return;
  const bool light = kwThemesOf(this)->currentThemeType() == 1;
  lbl_->setTextColor(light ? theme->common()->placeholderColor()
                           : theme->common()->primaryLighterTextColor());
}

}  // namespace tolvan
