/*
 * Builds and fills the table row of one game. The element holds the row's data and hands it to a
 * cell in cellForTableView; the cell turns it into texts, hidden flags and a layout. updateGame
 * and layoutSubviews share showInstall_, gameSelected_ and unreadCount_, which decide both what is
 * visible and how much width the name gets. A tap on the install button goes from the cell to the
 * element and on to the element's delegate, through weak pointers that may have expired.
 */
#include "games/screens/KWMeGameElement.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <string>

#include "games/KWGameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeMe.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::Rect;

KWMeGameElementCell::KWMeGameElementCell(platform::ui::TableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  iconView_ = std::make_shared<platform::ui::ImageView>();
  iconView_->layer()->setCornerRadius(7);
  iconView_->layer()->setBorderWidth(KWTheme::pixel());
  iconView_->setClipsToBounds(true);
  contentView().addSubview(iconView_);
  imgSwitch_ = std::make_shared<platform::ui::ImageView>();
  imgSwitch_->setContentMode(platform::ui::ContentMode::Center);
  contentView().addSubview(imgSwitch_);
  detailContainer_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(detailContainer_);
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setNumberOfLines(1);
  lblName_->setFont(KWTheme::fontOfSize(15));
  detailContainer_->addSubview(lblName_);
  lblCurrentGame_ = std::make_shared<platform::ui::Label>();
  lblCurrentGame_->setFont(KWTheme::fontOfSize(12));
  // Zero lines means no limit, so a long translation wraps; layoutSubviews measures its height.
  lblCurrentGame_->setNumberOfLines(0);
  detailContainer_->addSubview(lblCurrentGame_);
  installBtn_ = platform::ui::Button::make();
  installBtn_->layer()->setCornerRadius(14);
  installBtn_->layer()->setBorderWidth(KWTheme::pixel());
  installBtn_->setClipsToBounds(true);
  installBtn_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  installBtn_->setContentEdgeInsets({0, 10, 0, 10});
  installBtn_->setAccessibilityIdentifier(kInstallButtonID);
  contentView().addSubview(installBtn_);
  notifView_ = std::make_shared<platform::ui::View>();
  notifView_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  notifView_->layer()->setCornerRadius(8);
  notifView_->setClipsToBounds(true);
  contentView().addSubview(notifView_);
  notifLbl_ = std::make_shared<platform::ui::Label>();
  notifLbl_->setFont(KWTheme::fontOfSize(10));
  notifLbl_->setTextColor(platform::ui::Color::whiteColor());
  notifView_->addSubview(notifLbl_);
  // The button is the cell's own: its action ends with the cell.
  installTap_ =
      installBtn_->addAction(platform::ui::ControlEventTouchUpInside, [this](platform::ui::Control&) {
        if (auto d = delegate_.lock()) d->meGameElementCellDidTapInstall(*this);
      });
  // Must follow the creation of the views, because it colours nearly all of them.
  configureTheme();
}

// Sets every part that depends on the game, including the hidden flags, because a reused cell
// still carries the state of its previous row.
void KWMeGameElementCell::updateGame(const KWGameObject& game, bool selected, uint64_t unreadCount) {
  game_ = game;
  unreadCount_ = unreadCount;
  gameSelected_ = selected;
  lblName_->setText(game.name);
  const auto language = kwLanguageOf(this);
  lblCurrentGame_->setText(language->localizedPhrase("ky_current_game"));
  installBtn_->setTitle(language->localizedPhrase("ky_bt_install"));
  // The icon shows the default until the game's own arrives; the loader
  // drops one that arrives after the cell shows another game.
  auto placeholder = platform::ui::ImageAssets::shared().named("game_default_icon");
  platform::webimage::setImageWithURL(iconView_, game.iconURL, placeholder,
                                      platform::webimage::WebImageRetryFailed);
  // Whether the app is installed is asked only when the other two conditions hold. The answer is
  // kept until the next updateGame, so an install in the meantime does not change the row by
  // itself.
  showInstall_ = game.clientType == 1 && !game.testMode && !KWGameManager::hasInstalledGame(game);
  installBtn_->setHidden(!showInstall_);
  lblCurrentGame_->setHidden(!selected);
  notifView_->setHidden(unreadCount == 0);
  notifLbl_->setText(std::to_string(unreadCount));
  // The arrow gives way to the install button and to the current-game line. Those two do not
  // exclude each other: a selected game that is not installed shows both.
  imgSwitch_->setHidden(showInstall_ || selected);
  setNeedsLayout();
}

// The flag only picks colours, so the theme is applied again at once and no layout is needed.
void KWMeGameElementCell::setInPopOver(bool inPopOver) {
  inPopOver_ = inPopOver;
  configureTheme();
}

void KWMeGameElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  const auto& popover = *theme->popover();
  contentView().setBackgroundColor(inPopOver_ ? popover.bgColor() : common.bgColor());
  const auto& text = inPopOver_ ? popover.primaryTextColor() : common.primaryTextColor();
  lblName_->setTextColor(text);
  installBtn_->setTitleColor(text);
  iconView_->layer()->setBorderColor(theme->avatar()->colorBorder());
  auto arrow = platform::ui::ImageAssets::shared().named("more_ic_switch");
  // As a template the picture takes the tint colour set below instead of its own colours.
  imgSwitch_->setImage(arrow ? arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                             : nullptr);
  imgSwitch_->setTintColor(theme->me()->colorGameSwitchColor());
  lblCurrentGame_->setTextColor(theme->me()->colorCurrentGame());
  installBtn_->layer()->setBorderColor(common.primaryLighterTextColor());
}

void KWMeGameElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double W = b.width(), midY = b.height() / 2;
  iconView_->setFrame(Rect{15, midY - 16, 32, 32});
  // freeEdge is the right limit for whatever comes next and moves left past each visible item.
  // With W = 320, an arrow and an unread count 6 wide: the arrow starts at 280, so freeEdge is
  // 270; the badge is 21 wide and starts at 249, so freeEdge is 239; the text starts at 59 and
  // gets 180.
  double freeEdge = W - 15;
  if (showInstall_) {
    const auto fit = installBtn_->sizeThatFits({W, 28});
    installBtn_->setFrame(Rect{freeEdge - fit.width, midY - 14, fit.width, 28});
    freeEdge = installBtn_->frame().minX() - 10;
  } else if (!gameSelected_) {
    // Without a picture the height is 0, but the arrow's width stays reserved.
    const double arrowH = imgSwitch_->image() ? imgSwitch_->image()->size().height : 0;
    imgSwitch_->setFrame(Rect{W - 40, midY - arrowH / 2, 30, arrowH});
    freeEdge = imgSwitch_->frame().minX() - 10;
  }
  if (unreadCount_ != 0) {
    const auto count = notifLbl_->sizeThatFits({W, 16});
    notifLbl_->setFrame(Rect{7.5, 0, count.width, 16});
    // 7.5 on each side of the number, matching the label's offset above.
    const double badgeW = count.width + 15;
    notifView_->setFrame(Rect{freeEdge - badgeW, midY - 8, badgeW, 16});
    freeEdge = notifView_->frame().minX() - 10;
  }
  const double textX = iconView_->frame().maxX() + 12;
  // In a narrow row the items on the right can pass the text's start; the width then stops at 0
  // instead of going negative.
  const double textW = std::max(0.0, freeEdge - textX);
  if (gameSelected_) {
    // The name and the current-game line are centred together on the icon.
    const double nameH = lblName_->intrinsicContentSize().height;
    // The height of 1e6 is in effect no limit, so the line reports its full wrapped height at this
    // width.
    const double lineH = lblCurrentGame_->sizeThatFits({textW, 1e6}).height;
    lblName_->setFrame(Rect{0, 0, textW, nameH});
    lblCurrentGame_->setFrame(Rect{0, nameH + 3, textW, lineH});
    const double h = std::max(lblCurrentGame_->frame().maxY(), 32.0);
    detailContainer_->setFrame(Rect{textX, midY - h / 2, textW, h});
  } else {
    // With no second line, the name takes the full height of the icon beside it.
    lblName_->setFrame(Rect{0, 0, textW, 32});
    detailContainer_->setFrame(Rect{textX, iconView_->frame().minY(), textW, 32});
  }
}

// Makes an empty cell; the game's data is put in by cellForTableView.
std::shared_ptr<RZElementCell> KWMeGameElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWMeGameElementCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWMeGameElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another type is returned as it came. A reused cell gets the popover flag, the data
  // and the delegate of this element, so its taps no longer reach the element it showed before.
  if (auto* row = dynamic_cast<KWMeGameElementCell*>(cell.get())) {
    row->setInPopOver(inPopOver_);
    row->updateGame(game_, selected_, unreadCount_);
    // The cell keeps only a weak pointer. sharedSelf needs the element to be owned by a
    // shared_ptr.
    row->setDelegate(platform::sharedSelf(this));
  }
  return cell;
}

// Passes the tap on with the element in place of the cell, so the receiver can read the game from
// it. If the delegate is gone, the tap is dropped.
void KWMeGameElement::meGameElementCellDidTapInstall(KWMeGameElementCell&) {
  if (auto d = delegate_.lock()) d->meGameElementDidTapInstall(*this);
}

}  // namespace tolvan
