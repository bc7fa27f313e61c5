/*
 * Builds a top bar whose right button is retitled by mode, and places its parts by hand. The
 * constructor makes the subviews, colours them and enters list mode; create() then sets the title
 * and registers the finished bar for theming. Taps are not handled here: the owner attaches its
 * actions through backBtn() and rightBtn(), and calls setMode when the mode changes. That call
 * requests a layout, since the title's room depends on the right button's width.
 */
#include "forum/screens/KWMyThreadsNavBar.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWMyThreadsNavBar> KWMyThreadsNavBar::create(const std::string& title) {
  auto bar = std::make_shared<KWMyThreadsNavBar>();
  bar->titleLabel_->setText(title);
  // Registration takes the owning shared_ptr, which does not exist yet while the constructor runs,
  // so it is done here.
  kwRegisterThemeable(bar.get(), bar);
  return bar;
}

KWMyThreadsNavBar::KWMyThreadsNavBar() {
  const double statusBar = platform::ui::Screen::main().statusBarHeight();
  // A height of zero or less, as with no visible status bar, falls back to 20. The value is read
  // once, at construction.
  statusBarHeight_ = statusBar <= 0 ? 20 : statusBar;
  statusBarOverlay_ = std::make_shared<platform::ui::View>();
  contentView_ = std::make_shared<platform::ui::View>();
  addSubview(statusBarOverlay_);
  addSubview(contentView_);
  backBtn_ = KWLayoutableButton::backButton();
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  rightBtn_ = std::make_shared<platform::ui::Button>();
  rightBtn_->setBackgroundColor(platform::ui::Color::clear());
  rightBtn_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  rightBtn_->setTitleColor(platform::ui::Color::fromHex("#0086ff").value_or(platform::ui::Color::blue()));
  rightBtn_->setAccessibilityIdentifier(kRightButtonID);
  contentView_->addSubview(backBtn_);
  contentView_->addSubview(titleLabel_);
  contentView_->addSubview(rightBtn_);
  configureTheme();
  setMode(KWMyThreadsModeList);
}

void KWMyThreadsNavBar::setMode(uint32_t mode) {
  mode_ = mode;
  if (mode == KWMyThreadsModeList)
    rightBtn_->setTitle(kwPhraseOf(this, "ky_select"));
  else if (mode == KWMyThreadsModeSelect)
    rightBtn_->setTitle(kwPhraseOf(this, "ky_bt_cancel"));
  else
    return;
  // A known mode shows both buttons again, undoing an earlier hide of the right one. An unknown
  // value has already returned, leaving titles and visibility as they were.
  backBtn_->setHidden(false);
  rightBtn_->setHidden(false);
  setNeedsLayout();
}

void KWMyThreadsNavBar::configureTheme() {
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  const auto& common = *theme->common();
  setBackgroundColor(common.bgColor());
  backBtn_->setTintColor(common.colorIconTint());
  // Without a font in the attributes the label keeps the one it has.
  if (auto font = KWTheme::navigationBarTitleTextAttributes().font) titleLabel_->setFont(*font);
  titleLabel_->setTextColor(common.primaryTextColor());
}

void KWMyThreadsNavBar::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  statusBarOverlay_->setFrame(Rect{0, 0, b.width(), statusBarHeight_});
  contentView_->setFrame(Rect{0, statusBarHeight_, b.width(), std::max(0.0, b.height() - statusBarHeight_)});
  const Rect c = contentView_->bounds();
  const Size title = titleLabel_->sizeThatFits(Size{c.width(), c.height()});
  const Size right = rightBtn_->sizeThatFits(Size{c.width(), c.height()});
  // The title stays centred; it gives way to the buttons on a narrow bar.
  const double titleW =
      std::min(title.width, std::max(0.0, c.width() - 2 * std::max(46.0, right.width + 17)));
  // The wider side is reserved twice to keep the centre: 46 clears the back button's end at 41 by
  // 5, and 17 is the right margin of 12 plus 5. With a width of 375 and a right button of 40, 375
  // - 2 * 57 leaves 261 for the title.
  titleLabel_->setFrame(
      Rect{(c.width() - titleW) / 2, (c.height() - title.height) / 2, titleW, title.height});
  backBtn_->setFrame(Rect{5, 5, 36, std::max(0.0, c.height() - 10)});
  rightBtn_->setFrame(
      Rect{c.width() - 12 - right.width, (c.height() - right.height) / 2, right.width, right.height});
}

}  // namespace tolvan
