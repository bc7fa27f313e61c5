/*
 * The bar under the gift keyboard: balance and top-up on the left, quantity and send in a pill on
 * the right. The selected gift sets the mode, which decides the currency shown, the starting
 * quantity and what sending costs. Changes of gift, quantity, balance or theme all pass through
 * `updateSendButtonState`, which asks `canSend` and colours the button. Taps and quantity changes
 * go to the delegate; the view itself sends nothing and changes no balance.
 */
#include "live/gifts/GiftToolView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWForumButton.h"
#include "ui/views/KWScale.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageAssets;

namespace {

constexpr const char* kCrystalImage = "live_ic_crystal";
constexpr const char* kCoinImage = "live_ic_livecoins";
constexpr const char* kArrowImage = "forum_category_ic_arrow";

// Scaled once at the first call and kept for the life of the process.
double minButtonWidth() {
  static const double w = KWScale::scaleCGFloatWidth375(70);
  return w;
}

// Compares the fields that matter to the bar; a gift with a new price counts as another gift, so
// its cost is checked again.
bool sameGift(const KWTVGiftInfo& a, const KWTVGiftInfo& b) {
  return a.itemID == b.itemID && a.region == b.region && a.flag == b.flag && a.pointPrice == b.pointPrice &&
         a.name == b.name;
}

std::shared_ptr<platform::ui::Button> textButton(const std::string& title) {
  auto button = std::make_shared<platform::ui::Button>();
  button->setTitle(title);
  button->titleLabel()->setFont(KWTheme::fontOfSize(14));
  return button;
}

}  // namespace

// Two steps, because `setUp` needs weak and shared pointers to the view, and those exist only once
// the shared_ptr owns it. Make the view through here, or its buttons have no actions and it gets
// no theme colours.
std::shared_ptr<GiftToolView> GiftToolView::create(GiftKeyboardOrientationMode mode) {
  auto view = std::make_shared<GiftToolView>(mode);
  view->setUp();
  return view;
}

GiftToolView::GiftToolView(GiftKeyboardOrientationMode mode) : orientationMode_(mode) {
  moneyIconImView_ = std::make_shared<platform::ui::ImageView>(ImageAssets::shared().named(kCrystalImage));
  moneyLb_ = std::make_shared<platform::ui::Label>();
  moneyLb_->setFont(KWTheme::fontOfSize(14));
  dividerView_ = std::make_shared<platform::ui::View>();
  // Title then arrow: the top-up button tight (no margins, a 4-point gap),
  // the quantity button with the forum button's own margins.
  auto topup = std::make_shared<KWForumButton>(platform::ui::EdgeInsets{0, 0, 0, 0});
  topup->setSpacing(4);
  topup->setTitle(kwPhraseOf(this, "ky_topup"));
  topup->titleLabel()->setFont(KWTheme::fontOfSize(14));
  topupBtn_ = topup;
  quantitySendGroup_ = std::make_shared<platform::ui::View>();
  quantitySendGroup_->layer()->setBorderWidth(KWTheme::pixel());
  // The group clips its children, so the square corners of the two buttons are cut to the pill's
  // rounded ends.
  quantitySendGroup_->setClipsToBounds(true);
  auto quantity = std::make_shared<KWForumButton>();
  quantity->setTitle("1");
  quantity->titleLabel()->setFont(KWTheme::fontOfSize(14));
  quantityBtn_ = quantity;
  quantityBtn_->setBackgroundColor(Color::clear());
  sendBtn_ = textButton(kwPhraseOf(this, "ky_send_gift"));
  sendBtn_->setTitleColor(Color::whiteColor());
  // If the arrow image is not found, both buttons simply keep their titles.
  if (auto arrow = ImageAssets::shared().named(kArrowImage)) {
    // Template copies take the buttons' tints: a quarter turn left for top-up, pointing down for quantity.
    topupBtn_->setImage(arrow->withOrientation(platform::ui::ImageOrientation::Left)
                            ->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
    quantityBtn_->setImage(arrow->withOrientation(platform::ui::ImageOrientation::Down)
                               ->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
  }
  topupBtn_->setAccessibilityIdentifier("GiftToolView.topup");
  quantityBtn_->setAccessibilityIdentifier("GiftToolView.quantity");
  sendBtn_->setAccessibilityIdentifier("GiftToolView.send");
  moneyLb_->setAccessibilityIdentifier("GiftToolView.balance");
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{
           moneyIconImView_, moneyLb_, dividerView_, topupBtn_, quantitySendGroup_})
    addSubview(v);
  quantitySendGroup_->addSubview(quantityBtn_);
  quantitySendGroup_->addSubview(sendBtn_);
}

void GiftToolView::setUp() {
  // The view owns the buttons and they own these handlers, so a strong pointer here would keep the
  // view alive for good.
  auto weak = platform::weakSelf(this);
  // Touch-up-inside only: a touch that ends outside a button does nothing.
  lifetime_.add(
      quantityBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto s = weak.lock(); s && s->delegate()) s->delegate()->giftToolViewDidTapQuantity();
      }));
  lifetime_.add(sendBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto s = weak.lock(); s && s->delegate()) s->delegate()->giftToolViewDidTapSend();
  }));
  lifetime_.add(topupBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto s = weak.lock(); s && s->delegate()) s->delegate()->giftToolViewDidTapTopup();
  }));
  kwRegisterThemeable(this, platform::sharedSelf(this));
  // Gives the first colours now; the registration above is for later theme changes.
  configureTheme();
}

void GiftToolView::setSelectingGift(const std::optional<KWTVGiftInfo>& gift) {
  if (!gift && !selectingGift_) return;
  // Selecting the same gift again must not reset the quantity the viewer has picked.
  if (gift && selectingGift_ && sameGift(*gift, *selectingGift_)) return;
  selectingGift_ = gift;
  // With no gift the quantity goes back to 1, and the delegate hears of it. `canSend` is already
  // false at that point, as `selectingGift_` was cleared above.
  if (!gift) {
    updateSelectingQuantity(1);
    toolMode_ = GiftToolViewMode::none;
    updateSendButtonState();
  } else if (gift->isFreeGift()) {
    // The mode is set before the quantity, because the quantity update checks at once whether the
    // gift can be sent and has to use the right balance.
    toolMode_ = GiftToolViewMode::coin;
    updateSelectingQuantity(kDefaultFreeGiftQuantity);
  } else {
    toolMode_ = GiftToolViewMode::crystal;
    // The ten-pack item starts at a quantity of 10, other crystal gifts at 1.
    updateSelectingQuantity(gift->itemID == kTenPackItemID ? 10 : 1);
  }
  updateMoneyIcon();
  updateBalanceText();
  // The label's width changes with the text and the top-up button comes or goes with the mode, so
  // the whole row is laid out again.
  setNeedsLayout();
}

// Sending needs a gift, a positive quantity and enough of the mode's currency. A crystal gift at
// 30 with quantity 10 needs a balance of 300; exactly 300 is enough.
bool GiftToolView::canSend() const {
  if (!selectingGift_ || toolMode_ == GiftToolViewMode::none) return false;
  if (selectingQuantity_ <= 0) return false;
  if (toolMode_ == GiftToolViewMode::crystal) {
    // 64-bit: a large quantity of an expensive gift never wraps into a small cost.
    const int64_t cost = static_cast<int64_t>(selectingGift_->pointPrice) * selectingQuantity_;
    return currentCrystalBalance_ >= cost;
  }
  // A free gift costs one coin apiece, whatever its pointPrice says: quantity 5 needs 5 coins.
  return currentCoinBalance_ >= selectingQuantity_;
}

// Must run after each change to what `canSend` reads, or the button shows an old state. The pill's
// border takes the button's colour, so both read as one shape.
void GiftToolView::updateSendButtonState() {
  const bool enabled = canSend();
  sendBtn_->setEnabled(enabled);
  const auto& live = *kwAppThemeOf(this)->live();
  const Color bg = enabled ? live.giftRedColor()
                           : (orientationMode_ == GiftKeyboardOrientationMode::landscape
                                  ? live.giftDisableColorLandscapeMode()
                                  : live.giftDisableColor());
  sendBtn_->setBackgroundColor(bg);
  quantitySendGroup_->layer()->setBorderColor(bg);
}

// Takes any quantity as given; zero or less merely disables sending. The delegate is told last,
// when the button and title already show the new value, and also when the quantity is the same as
// before.
void GiftToolView::updateSelectingQuantity(int64_t quantity) {
  selectingQuantity_ = quantity;
  updateSendButtonState();
  quantityBtn_->setTitle(std::to_string(quantity));
  setNeedsLayout();
  if (auto d = delegate()) d->giftToolViewDidChangeQuantity(quantity);
}

// Both balances are kept whichever mode is on, so switching between a crystal gift and a free gift
// needs no new request.
void GiftToolView::updateCrystalBalance(int64_t balance) {
  currentCrystalBalance_ = balance;
  hasBalanceText_ = true;
  updateSendButtonState();
  updateBalanceText();
}

void GiftToolView::updateCoinBalance(int64_t balance) {
  currentCoinBalance_ = balance;
  hasBalanceText_ = true;
  updateSendButtonState();
  updateBalanceText();
}

void GiftToolView::updateMoneyIcon() {
  moneyIconImView_->setImage(
      ImageAssets::shared().named(toolMode_ == GiftToolViewMode::coin ? kCoinImage : kCrystalImage));
  updateBalanceText();
}

// The label stays blank until a first balance arrives, so a zero that nobody reported is not
// shown.
void GiftToolView::updateBalanceText() {
  if (!hasBalanceText_) return;
  const int64_t balance = toolMode_ == GiftToolViewMode::coin ? currentCoinBalance_ : currentCrystalBalance_;
  moneyLb_->setText(formattedCommaDelimitedNumber(static_cast<double>(balance)));
  setNeedsLayout();
}

// Landscape uses a clear background with white text, portrait the theme's own colours. The send
// button is refreshed at the end because its colours come from the theme as well.
void GiftToolView::configureTheme() {
  const auto& live = *kwAppThemeOf(this)->live();
  const auto& common = *kwAppThemeOf(this)->common();
  const bool landscape = orientationMode_ == GiftKeyboardOrientationMode::landscape;
  setBackgroundColor(landscape ? Color::clear() : common.bgColor());
  dividerView_->setBackgroundColor(landscape ? live.giftLandscapeSeparatorColor() : common.separatorColor());
  const Color primary = landscape ? Color::whiteColor() : live.giftPrimaryColor();
  moneyLb_->setTextColor(primary);
  quantityBtn_->setTitleColor(primary);
  quantityBtn_->setTintColor(primary);
  topupBtn_->setTitleColor(live.giftRedColor());
  topupBtn_->setTintColor(live.giftRedColor());
  quantitySendGroup_->setBackgroundColor(Color::clear());
  updateSendButtonState();
}

// Places the left part from left to right, with x as the running right edge, then the pill from
// the right margin.
void GiftToolView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double H = b.height();
  auto icon = moneyIconImView_->image();
  const auto iconSize = icon ? icon->size() : platform::ui::Size{};
  moneyIconImView_->setFrame({kSideMargin, (H - iconSize.height) / 2, iconSize.width, iconSize.height});
  const auto labelSize = moneyLb_->sizeThatFits({1000, H});
  const double labelX = kSideMargin + iconSize.width + 7;
  moneyLb_->setFrame({labelX, (H - labelSize.height) / 2, std::ceil(labelSize.width), labelSize.height});
  double x = labelX + std::ceil(labelSize.width);
  // Coins cannot be topped up here, so divider and button get no width and x stays at the end of
  // the balance.
  if (toolMode_ == GiftToolViewMode::coin) {
    dividerView_->setFrame({x, H / 2, 0, 0});
    topupBtn_->setFrame({x, 0, 0, H});
  } else {
    // The divider is 0.6 of the text height and one pixel wide, with the same space on both sides.
    const double dividerH = 0.6 * labelSize.height;
    x += kKeyboardHorizontalSpace;
    dividerView_->setFrame({x, (H - dividerH) / 2, KWTheme::pixel(), dividerH});
    x += KWTheme::pixel() + kKeyboardHorizontalSpace;
    const double topupW = std::ceil(topupBtn_->sizeThatFits({1000, H}).width);
    topupBtn_->setFrame({x, 0, topupW, H});
    x += topupW;
  }
  // Leaves 8.5 points above and below the pill: a bar 50 high gives a pill of 33. The max keeps
  // the height from going negative in a bar lower than 17, as before the first real layout.
  const double pillH = std::max(0.0, H - 17);
  // The forum button's own size holds its margins.
  const double qW = std::max(minButtonWidth(), std::ceil(quantityBtn_->sizeThatFits({1000, pillH}).width));
  // Both halves are at least the scaled minimum width; the send title gets 6 points more than its
  // own size.
  const double sW = std::max(minButtonWidth(), std::ceil(sendBtn_->sizeThatFits({1000, pillH}).width) + 6);
  const double pillW = qW + sW;
  // The pill sits at the right margin, but on a narrow bar it starts at x instead, so it does not
  // cover the balance or the top-up button.
  const double pillX = std::max(x, b.width() - kSideMargin - pillW);
  quantitySendGroup_->setFrame({pillX, 8.5, pillW, pillH});
  quantityBtn_->setFrame({0, 0, qW, pillH});
  sendBtn_->setFrame({qW, 0, sW, pillH});
  // Half the height makes the ends full half circles, so it has to follow each change of pillH.
  quantitySendGroup_->layer()->setCornerRadius(pillH / 2);
}

}  // namespace tolvan
