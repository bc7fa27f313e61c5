/*
 * Builds, colours and lays out the two bubble cells of the system chat. The text and button
 * setters store their value and ask for layout without placing anything themselves. Placement
 * happens in layoutBubble, which is virtual and answers the height it used, so measuring through
 * fittingHeight and drawing through layoutSubviews share the same arithmetic in either cell. In
 * the plain cell the panel counts towards the height just while it has a superview.
 */
#include "chat/screens/KWSystemMessageCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;

namespace {
constexpr double kPad = 10;

std::shared_ptr<Label> wrappingLabel(const platform::ui::Font& font) {
  auto label = std::make_shared<Label>();
  label->setFont(font);
  // Zero lifts the line limit, so a long text wraps and makes the row taller instead of being cut.
  label->setNumberOfLines(0);
  label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  return label;
}
}  // namespace

platform::ui::Font KWSystemMessageCell::messageLabelFont() {
  return KWTheme::fontOfSizeFor320(14, 15, 15);
}

KWSystemMessageCell::KWSystemMessageCell(platform::ui::TableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : KWMessageBaseCell(style, reuseIdentifier),
      bubbleView_(std::make_shared<platform::ui::View>()),
      avatarView_(KWAvatarView::create(Rect{})),
      messageLabel_(wrappingLabel(messageLabelFont())),
      panel_(std::make_shared<KWButtonPanel>()) {
  bubbleView_->layer()->setBorderWidth(KWTheme::pixel());
  bubbleView_->layer()->setCornerRadius(5);
  // The panel is laid across the full bubble width from x 0, so without clipping it could paint
  // over the rounded corners.
  bubbleView_->setClipsToBounds(true);
  avatarView_->layer()->setCornerRadius(5);
  avatarView_->setClipsToBounds(true);
  avatarView_->setShouldNavigateToProfile(false);
  messageLabel_->setText(kPlaceholderText);
  messageLabel_->setAccessibilityIdentifier("system.message");
  contentView().addSubview(bubbleView_);
  bubbleView_->addSubview(avatarView_);
  bubbleView_->addSubview(messageLabel_);
  bubbleView_->addSubview(panel_);
  // Comes last because it reaches into the bubble, the label and the panel. Called from a
  // constructor it resolves to this class's version, so the subclass has to call its own once its
  // label exists.
  configureTheme();
}

bool KWSystemMessageCell::hasPanel() const {
  // panel_ keeps the object even after it is taken out of the bubble, so a null check would not
  // tell whether the panel is in use.
  return panel_->superview() != nullptr;
}

void KWSystemMessageCell::setMessageTxt(const std::string& text) {
  messageTxt_ = text;
  messageLabel_->setText(text);
  setAccessibilityLabel(text);
  setNeedsLayout();
}

void KWSystemMessageCell::setAvatarURL(const std::optional<platform::URL>& url) {
  if (url) {
    avatarView_->setAvatarURL(url);
  } else {
    avatarView_->setType(KWAvatarView::SystemChat);
  }
}

void KWSystemMessageCell::setButtonConfig(std::vector<KWButtonPanelConfig> configs) {
  if (!configs.empty()) {
    if (!hasPanel()) bubbleView_->addSubview(panel_);
    panel_->setConfigs(std::move(configs));
  } else {
    panel_->removeFromSuperview();
  }
  setNeedsLayout();
}

void KWSystemMessageCell::replacePanel(std::shared_ptr<KWButtonPanel> panel) {
  // The old panel must leave while panel_ still points to it; after the assignment the bubble
  // would go on showing a view this cell no longer reaches.
  panel_->removeFromSuperview();
  panel_ = std::move(panel);
  bubbleView_->addSubview(panel_);
}

double KWSystemMessageCell::textHeight(const Label& label, double width) {
  if (label.text().empty()) return 0;
  return label.sizeThatFits({width, 0}).height;
}

// In a bubble 355 wide the text starts at 10 + 36 + 10 = 56 and gets 355 - 56 - 10 = 289. A text
// 20 high ends at 30, above the avatar's end at 46, so the bubble closes at 56, or at 100 with a
// panel.
double KWSystemMessageCell::layoutBubble(double bubbleWidth) {
  const auto a = avatarSize();
  avatarView_->setFrame({kPad, kPad, a.width, a.height});
  const double textX = kPad + a.width + kPad;
  // A bubble narrower than 66 points would give a negative width, so it is held at zero.
  const double textW = std::max(0.0, bubbleWidth - textX - kPad);
  const double mh = textHeight(*messageLabel_, textW);
  messageLabel_->setFrame({textX, kPad, textW, mh});
  // The bubble closes 10 points below whichever of avatar and text reaches lower;
  // the button row, when there is one, starts there instead.
  const double below = std::max(kPad + a.height, kPad + mh) + kPad;
  if (!hasPanel()) return below;
  panel_->setFrame({0, below, bubbleWidth, kPanelHeight});
  return below + kPanelHeight;
}

// Measuring really moves the bubble's subviews, so a cell on screen keeps them placed for this
// width until its next layout. A bubble of 100 gives 10 + 100 + 10 = 120.
double KWSystemMessageCell::fittingHeight(double width) {
  const auto inset = cellInset();
  const double bubbleWidth = std::max(0.0, width - inset.left - inset.right);
  return inset.top + layoutBubble(bubbleWidth) + inset.bottom;
}

void KWSystemMessageCell::layoutSubviews() {
  KWMessageBaseCell::layoutSubviews();
  const auto inset = cellInset();
  const Rect b = contentView().bounds();
  const double bubbleWidth = std::max(0.0, b.width() - inset.left - inset.right);
  layoutBubble(bubbleWidth);
  // The bubble's height comes from the cell's bounds, not from layoutBubble's answer; the two
  // agree when the row was given fittingHeight for the same width.
  bubbleView_->setFrame(
      {inset.left, inset.top, bubbleWidth, std::max(0.0, b.height() - inset.top - inset.bottom)});
}

void KWSystemMessageCell::configureTheme() {
  KWMessageBaseCell::configureTheme();
  const auto& theme = *kwAppThemeOf(this)->chatMessage();
  bubbleView_->setBackgroundColor(theme.colorSystemMessageBG());
  bubbleView_->layer()->setBorderColor(theme.colorSystemMessageBorder());
  messageLabel_->setTextColor(theme.colorSystemMessage());
  // A panel that is out of the bubble is themed too, so it has current colours when buttons bring
  // it back.
  panel_->configureTheme();
}

// --- Buddy request cell ----------------------------------------------------------------

platform::ui::Font KWSystemMessageCellButtonPanel::secondaryMessageLabelFont() {
  return KWTheme::fontOfSize(12);
}

KWSystemMessageCellButtonPanel::KWSystemMessageCellButtonPanel(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier)
    : KWSystemMessageCell(style, reuseIdentifier),
      secondaryMessageLabel_(wrappingLabel(secondaryMessageLabelFont())) {
  secondaryMessageLabel_->setAccessibilityIdentifier("system.secondary");
  bubbleView().addSubview(secondaryMessageLabel_);
  // The new panel goes in after the second label, and it missed the theming done by the base
  // constructor, hence the configureTheme call that follows.
  replacePanel(std::make_shared<KWButtonPanel>());
  configureTheme();
}

void KWSystemMessageCellButtonPanel::setSecondaryMessageTxt(const std::string& text) {
  secondaryMessageTxt_ = text;
  secondaryMessageLabel_->setText(text);
  setNeedsLayout();
}

double KWSystemMessageCellButtonPanel::layoutBubble(double bubbleWidth) {
  const auto a = avatarSize();
  avatarView().setFrame({kPad, kPad, a.width, a.height});
  const double textX = kPad + a.width + kPad;
  const double textW = std::max(0.0, bubbleWidth - textX - kPad);
  const double mh = textHeight(messageLabel(), textW);
  messageLabel().setFrame({textX, kPad, textW, mh});
  const double sh = textHeight(*secondaryMessageLabel_, textW);
  secondaryMessageLabel_->setFrame({textX, kPad + mh, textW, sh});
  // With texts of 36 and 30 the panel starts at 10 + 36 + 30 + 10 = 86; with 18 and 15 they reach
  // just 53, so the avatar decides and it starts at 56. hasPanel is not asked, so the panel's 44
  // points are part of the height in either case.
  const double panelTop = std::max(kPad + mh + sh + kPad, kPad + a.height + kPad);
  panel()->setFrame({0, panelTop, bubbleWidth, panelHeight()});
  return panelTop + panelHeight();
}

void KWSystemMessageCellButtonPanel::configureTheme() {
  KWSystemMessageCell::configureTheme();
  if (secondaryMessageLabel_)
    secondaryMessageLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

}  // namespace tolvan
