/*
 * Builds the Vorn balance row and fills it whenever the table asks for its cell. The constructor
 * sets what stays the same, configureTheme the colours that follow the theme, and layoutSubviews
 * the frames. Balance and tap handler come in through updateCell, and a touch on the button
 * reaches the handler stored last by way of tappedVorn.
 */
#include "payments/screens/KWVornElement.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeMe.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {

constexpr double kLeading = 15, kNameGap = 12, kCountGap = 3, kVornElementTrailing = 15, kButtonPadding = 10;

platform::ui::Color orange() {
  return platform::ui::Color::fromRGBHex(0xffa200);
}

}  // namespace

KWVornElementCell::KWVornElementCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      imgVorn_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("home_slide_nav_ic_vorn"))),
      lblVorn_(std::make_shared<platform::ui::Label>()),
      lblVornCount_(std::make_shared<platform::ui::Label>()),
      topup_(platform::ui::Button::make()) {
  lblVorn_->setText(formatPhrase("%@:", {kwPhraseOf(this, "ky_label_vorn")}));
  lblVorn_->setFont(KWTheme::fontOfSize(15));
  lblVornCount_->setFont(KWTheme::fontOfSize(15));
  lblVornCount_->setTextColor(orange());
  lblVornCount_->setAccessibilityIdentifier(kBalanceID);
  topup_->setTitle(kwPhraseOf(this, "ky_topup"));
  topup_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  topup_->setTitleColor(orange());
  topup_->setContentEdgeInsets({0, kButtonPadding, 0, kButtonPadding});
  topup_->layer()->setBorderWidth(KWTheme::pixel());
  // Half of the fixed height, 12.5, rounds the ends into half circles.
  topup_->layer()->setCornerRadius(kButtonHeight / 2);
  topup_->setClipsToBounds(true);
  topup_->setAccessibilityIdentifier(kTopupID);
  contentView().addSubview(imgVorn_);
  contentView().addSubview(lblVorn_);
  contentView().addSubview(lblVornCount_);
  contentView().addSubview(topup_);
  // Has to come after the labels and the button are made, since it sets their colours. Called from
  // a constructor, it runs this class's version even for a derived cell.
  configureTheme();
}

void KWVornElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& app = *kwThemesOf(this)->app();
  contentView().setBackgroundColor(app.common()->bgColor());
  lblVorn_->setTextColor(app.common()->primaryTextColor());
  topup_->layer()->setBorderColor(app.me()->colorVornTopupBorder());
}

void KWVornElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto bounds = contentView().bounds();
  const double midY = bounds.height() / 2;
  imgVorn_->setFrame({kLeading, midY - kIconSize / 2, kIconSize, kIconSize});
  const auto buttonSize = topup_->intrinsicContentSize();
  // The button is placed first because its left edge limits both texts. In a row 375 wide, a
  // button 60 wide starts at 300; the name starts at 15 + 32 + 12 = 59 and may take 241. If it
  // takes 50, the balance starts at 112 and may take 188.
  const double buttonX = bounds.width() - kVornElementTrailing - buttonSize.width;
  topup_->setFrame({buttonX, midY - kButtonHeight / 2, buttonSize.width, kButtonHeight});
  double x = kLeading + kIconSize + kNameGap;
  // The floor of 0 keeps the width from going negative in a very narrow row.
  const auto nameSize = lblVorn_->sizeThatFits({std::max(0.0, buttonX - x), bounds.height()});
  lblVorn_->setFrame({x, midY - nameSize.height / 2, nameSize.width, nameSize.height});
  x += nameSize.width + kCountGap;
  const auto countSize = lblVornCount_->sizeThatFits({std::max(0.0, buttonX - x), bounds.height()});
  lblVornCount_->setFrame({x, midY - countSize.height / 2, countSize.width, countSize.height});
}

void KWVornElementCell::updateCell(int32_t vorns, std::function<void()> onTopup) {
  lblVornCount_->setText(std::to_string(vorns));
  onTopup_ = std::move(onTopup);
  // A cell can be updated many times, and a second target would make one tap run the handler
  // twice. The target reads onTopup_ only when tapped, so a new handler needs no new target.
  if (!targetAdded_) {
    targetAdded_ = true;
    // The cell owns the button, so a strong capture here would keep both alive for good.
    auto weak = platform::weakSelf(this);
    topup_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      if (auto me = weak.lock()) me->tappedVorn();
    });
  }
  // The new number may be wider or narrower than the old one.
  setNeedsLayout();
}

void KWVornElementCell::tappedVorn() {
  // Calling an empty std::function throws; without a handler the tap does nothing.
  if (onTopup_) onTopup_();
}

std::shared_ptr<RZElementCell> KWVornElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWVornElementCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWVornElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  if (auto cell = std::dynamic_pointer_cast<KWVornElementCell>(base))
    cell->updateCell(vorns_ ? vorns_() : 0, onTopup_);
  return base;
}

}  // namespace tolvan
