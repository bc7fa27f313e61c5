/*
 * Draws one subscription plan as a table row and relays a tap on its button upward in two hops,
 * from the cell to its element and from the element to its own delegate. The element keeps the
 * plan, while cells may be reused, so every cellForTableView call gives the cell its plan and
 * delegate again. Setting a plan renders the texts and the badge and asks for a new layout, in
 * which the button takes its natural width first. Colours are set apart from that, in
 * configureTheme.
 */
#include "live/subscriptions/TVSubscriptionElement.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

namespace {
// Looks the theme up on each call instead of storing it, so the next render uses the current one.
// The cell's constructor may call it from its initialiser list because the base class is already
// built by then.
const KWThemeLive& live(const platform::ui::View* view) {
  return *kwThemesOf(view)->app()->live();
}
}  // namespace

// --- Cell ----------------------------------------------------------------------------------

TVSubscriptionElementCell::TVSubscriptionElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      contentContainer_(std::make_shared<platform::ui::View>()),
      iconContainer_(std::make_shared<platform::ui::View>()),
      icon_(std::make_shared<platform::ui::ImageView>(live(this).subscriptionPlaceholder())),
      lblTitle_(std::make_shared<platform::ui::Label>()),
      lblCost_(std::make_shared<platform::ui::Label>()),
      btnSubscribe_(platform::ui::Button::make()) {
  icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  iconContainer_->layer()->setBorderWidth(KWTheme::pixel());
  lblTitle_->setFont(KWTheme::fontOfSize(16));
  lblCost_->setFont(KWTheme::fontOfSize(14));
  btnSubscribe_->setTitle(kwPhraseOf(this, "ky_subscribe"));
  btnSubscribe_->setTitleColor(Color::whiteColor());
  // The side insets count towards the button's natural width, which layoutSubviews measures;
  // without them the title would touch the rounded ends.
  btnSubscribe_->setContentEdgeInsets({0, 14, 0, 14});
  btnSubscribe_->setClipsToBounds(true);
  btnSubscribe_->layer()->setCornerRadius(kButtonHeight / 2);
  btnSubscribe_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  btnSubscribe_->setAccessibilityIdentifier("TVSubscriptionElementCell.subscribe");
  iconContainer_->addSubview(icon_);
  contentContainer_->addSubview(lblTitle_);
  contentContainer_->addSubview(lblCost_);
  contentView().addSubview(iconContainer_);
  contentView().addSubview(contentContainer_);
  contentView().addSubview(btnSubscribe_);
  // Cell and content view are both cleared so that the colour behind the table shows through.
  setBackgroundColor(Color::clear());
  contentView().setBackgroundColor(Color::clear());
  // The cell is not yet shared here: the tap finds it through its own address,
  // and the subscription ends with the cell.
  tap_ = btnSubscribe_->addAction(platform::ui::ControlEventTouchUpInside,
                                  [this](platform::ui::Control&) { didTapSubscribe(); });
  // Called from a constructor, this runs the version of this very class, even if a subclass
  // overrides it. It must come after the views have been created.
  configureTheme();
}

// An empty value is allowed: the title becomes blank and the badge stays the placeholder.
void TVSubscriptionElementCell::setSubscriptionInfo(std::optional<KWTVSubscriptionInfo> info) {
  subscriptionInfo_ = std::move(info);
  render();
}

void TVSubscriptionElementCell::render() {
  lblTitle_->setText(subscriptionInfo_ ? subscriptionInfo_->subscriptionTitle() : std::string());
  const std::string cost =
      subscriptionInfo_ ? formattedCommaDelimitedNumber(subscriptionInfo_->crystalCost) : std::string();
  lblCost_->setText(formatPhrase("%@: %@", {kwPhraseOf(this, "ky_crystal"), cost}));
  // The placeholder first, so a reused cell never shows the previous plan's badge.
  auto placeholder = live(this).subscriptionPlaceholder();
  icon_->setImage(placeholder);
  // The loader is called even when there is no address, so it always learns about the plan now
  // shown.
  kw_setImageWithURLPlaceholderImageRetryMechanism(
      icon_, subscriptionInfo_ ? subscriptionInfo_->badgeImageURL : std::nullopt, placeholder,
      KWImageRetryWhenReachable);
  // New texts have new heights, and the frames are computed from measured sizes.
  setNeedsLayout();
}

void TVSubscriptionElementCell::didTapSubscribe() {
  if (auto d = delegate_.lock()) d->subscriptionElementCellDidTapSubscribe(*this);
}

void TVSubscriptionElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double midY = b.height() / 2;
  // Centred vertically: in a row 75 high the box starts at 37.5 - 20.5 = 17.
  iconContainer_->setFrame({kSidePadding, midY - kIconBox / 2, kIconBox, kIconBox});
  // (41 - 25) / 2 = 8 points of space around the badge inside its frame.
  const double inset = (kIconBox - kIconSide) / 2;
  icon_->setFrame({inset, inset, kIconSide, kIconSide});
  // The button keeps its natural width; the labels give way.
  const double buttonWidth = btnSubscribe_->sizeThatFits({0, kButtonHeight}).width;
  const double buttonX = b.width() - kSidePadding - buttonWidth;
  btnSubscribe_->setFrame({buttonX, midY - kButtonHeight / 2, buttonWidth, kButtonHeight});
  // 12 + 8 + 25 + 26 = 71, which is 18 points to the right of the frame's edge at 53.
  const double contentX = kSidePadding + inset + kIconSide + 26;
  // In a row 375 wide with a button 80 wide, the button starts at 283 and the labels get 283 - 15
  // - 71 = 197. The clamp covers rows too narrow for any text.
  const double contentW = std::max(0.0, buttonX - 15 - contentX);
  const double titleH = lblTitle_->sizeThatFits({contentW, 0}).height;
  const double costH = lblCost_->sizeThatFits({contentW, 0}).height;
  const double contentH = titleH + 4 + costH;
  // Title and price are centred as one block: heights of 20 and 17 with the gap of 4 make 41, so
  // the block starts 20.5 above the middle.
  contentContainer_->setFrame({contentX, midY - contentH / 2, contentW, contentH});
  lblTitle_->setFrame({0, 0, contentW, titleH});
  lblCost_->setFrame({0, titleH + 4, contentW, costH});
}

void TVSubscriptionElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& app = *kwThemesOf(this)->app();
  iconContainer_->layer()->setBorderColor(app.common()->separatorColor());
  lblTitle_->setTextColor(app.common()->primaryTextColor());
  lblCost_->setTextColor(app.live()->actionColor());
  // Same colour as the price; the button's title stays white, as set in the constructor, whatever
  // the theme.
  btnSubscribe_->setBackgroundColor(app.live()->actionColor());
}

// --- Element -------------------------------------------------------------------------------

std::shared_ptr<RZElementCell> TVSubscriptionElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<TVSubscriptionElementCell>(platform::ui::TableViewCellStyle::Default,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> TVSubscriptionElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  // A cell of another type is returned as the base class made it, without plan or delegate.
  if (auto cell = std::dynamic_pointer_cast<TVSubscriptionElementCell>(base)) {
    cell->setSubscriptionInfo(subscriptionInfo_);
    // Set on every call, since a reused cell may still point to the element it showed before. The
    // cell holds it weakly.
    cell->setDelegate(platform::sharedSelf(this));
  }
  return base;
}

void TVSubscriptionElement::subscriptionElementCellDidTapSubscribe(TVSubscriptionElementCell&) {
  // Passes the element instead of the cell, so the receiver can read the plan from it.
  if (auto d = delegate_.lock()) d->subscriptionElementDidTapSubscribe(*this);
}

}  // namespace tolvan
