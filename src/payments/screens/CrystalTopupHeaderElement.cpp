/*
 * Draws the row that shows whose account is topped up and what it holds. The element passes its
 * stored name, balance and avatar user to the cell's fill on each request from the table. fill
 * writes both labels and asks for a new layout, which centres the avatar and stacks the labels
 * about the row's middle line.
 */
#include "payments/screens/CrystalTopupHeaderElement.h"

#include <algorithm>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

namespace {

// kHalfGap lies on each side of the middle line, so the two labels stand 6 pt apart.
constexpr double kInset = 12, kTrailing = 5, kHalfGap = 3;

// Joins two runs so that label and value can differ in colour. The colours become part of the
// text, which is why configureTheme deals with the backgrounds alone.
platform::ui::AttributedString labelledValue(const platform::ui::View* view, const std::string& labelKey,
                                             const std::string& value) {
  const auto& common = *kwThemesOf(view)->app()->common();
  platform::ui::TextAttributes label, content;
  label.font = content.font = KWTheme::fontOfSize(14);
  label.foregroundColor = common.primaryLighterTextColor();
  content.foregroundColor = common.primaryTextColor();
  platform::ui::AttributedString text(kwPhraseOf(view, labelKey) + ": ", label);
  text.append(platform::ui::AttributedString(value, content));
  return text;
}

}  // namespace

CrystalTopupHeaderElementCell::CrystalTopupHeaderElementCell(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      avatarView_(std::make_shared<KWAvatarView>(platform::ui::Rect{})),
      topupAccountLbl_(std::make_shared<platform::ui::Label>()),
      balanceLbl_(std::make_shared<platform::ui::Label>()) {
  for (auto* label : {topupAccountLbl_.get(), balanceLbl_.get()}) label->setFont(KWTheme::fontOfSize(14));
  topupAccountLbl_->setAccessibilityIdentifier("CrystalTopupHeader.account");
  balanceLbl_->setAccessibilityIdentifier("CrystalTopupHeader.balance");
  contentView().addSubview(avatarView_);
  contentView().addSubview(topupAccountLbl_);
  contentView().addSubview(balanceLbl_);
  configureTheme();
}

void CrystalTopupHeaderElementCell::configureTheme() {
  RZElementCell::configureTheme();
  contentView().setBackgroundColor(platform::ui::Color::clear());
  setBackgroundColor(kwThemesOf(this)->app()->common()->bgColor());
}

void CrystalTopupHeaderElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto bounds = contentView().bounds();
  const double midY = bounds.height() / 2;
  avatarView_->setFrame({kInset, midY - kAvatarSize / 2, kAvatarSize, kAvatarSize});
  // Text starts at 12 + 41 + 12 = 65. In a row 375 wide that leaves 375 - 5 - 65 = 305 for it, and
  // the clamp below stops a very narrow row from giving a negative width.
  const double x = kInset + kAvatarSize + kInset;
  const double maxWidth = std::max(0.0, bounds.width() - kTrailing - x);
  // The upper label ends 3 pt above the middle and the lower one begins 3 pt below it. Each grows
  // away from the middle, so the gap holds for any text height.
  auto place = [&](platform::ui::Label& label, bool above) {
    auto size = label.sizeThatFits({maxWidth, bounds.height()});
    const double w = std::min(size.width, maxWidth);
    label.setFrame({x, above ? midY - kHalfGap - size.height : midY + kHalfGap, w, size.height});
  };
  place(*topupAccountLbl_, true);
  place(*balanceLbl_, false);
}

void CrystalTopupHeaderElementCell::fill(const std::string& accountName, int64_t balance,
                                         std::shared_ptr<KWAvatarViewUser> user) {
  topupAccountLbl_->setAttributedText(labelledValue(this, "ky_topup_account", accountName));
  // The formatter is given a double, which holds whole numbers exactly up to 2^53, so the cast
  // loses nothing for balances within that.
  balanceLbl_->setAttributedText(
      labelledValue(this, "ky_balance", formattedCommaDelimitedNumber(static_cast<double>(balance))));
  avatarView_->setUser(std::move(user));
  // Label frames are measured from their text, so new text needs a new layout.
  setNeedsLayout();
}

std::shared_ptr<RZElementCell> CrystalTopupHeaderElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<CrystalTopupHeaderElementCell>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> CrystalTopupHeaderElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  // A cell of another type is returned as the base made it, unfilled.
  if (auto cell = std::dynamic_pointer_cast<CrystalTopupHeaderElementCell>(base))
    cell->fill(accountName_, balance_, user_);
  return base;
}

}  // namespace tolvan
