#include "chat/screens/KWSystemMessageCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;

namespace {
constexpr double kMargin = 12;
constexpr double kPad = 10;
}  // namespace

KWSystemMessageCell::KWSystemMessageCell(platform::ui::TableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : KWMessageBaseCell(style, reuseIdentifier),
      avatarView_(KWAvatarView::create(Rect{})),
      box_(std::make_shared<platform::ui::View>()),
      messageLabel_(std::make_shared<Label>()),
      secondaryLabel_(std::make_shared<Label>()) {
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setFont(KWTheme::fontOfSize(14));
  messageLabel_->setAccessibilityIdentifier("system.message");
  secondaryLabel_->setNumberOfLines(0);
  secondaryLabel_->setFont(KWTheme::fontOfSize(13));
  box_->layer()->setCornerRadius(8);
  box_->layer()->setBorderWidth(KWTheme::pixel());
  box_->addSubview(messageLabel_);
  box_->addSubview(secondaryLabel_);
  contentView().addSubview(avatarView_);
  contentView().addSubview(box_);
  configureTheme();
}

void KWSystemMessageCell::setMessageTxt(const std::string& text) {
  messageLabel_->setText(text);
  setNeedsLayout();
}

void KWSystemMessageCell::setSecondaryMessageTxt(const std::string& text) {
  secondaryLabel_->setText(text);
  secondaryLabel_->setHidden(text.empty());
  setNeedsLayout();
}

void KWSystemMessageCell::setButtonConfig(std::vector<KWButtonPanelConfig> configs) {
  for (const auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  configs_ = std::move(configs);
  for (size_t i = 0; i < configs_.size(); ++i) {
    auto button = std::make_shared<platform::ui::Button>();
    button->setTitle(configs_[i].title);
    button->setTitleColor(configs_[i].textColor);
    button->titleLabel()->setFont(KWTheme::mediumFontOfSize(14));
    button->setAccessibilityIdentifier("system.button." + std::to_string(i));
    if (auto tap = configs_[i].onTap) {
      button->addTarget(button, platform::ui::ControlEventTouchUpInside,
                        [tap](platform::ui::Control&) { tap(); });
    } else {
      button->setUserInteractionEnabled(false);
    }
    box_->addSubview(button);
    buttons_.push_back(std::move(button));
  }
  setNeedsLayout();
}

double KWSystemMessageCell::fittingHeight(double width) const {
  const double textWidth = std::max(0.0, width - avatarSize().width - kMargin * 2 - kPad * 3);
  double h = kPad + messageLabel_->sizeThatFits({textWidth, 0}).height;
  if (!secondaryLabel_->text().empty()) h += 4 + secondaryLabel_->sizeThatFits({textWidth, 0}).height;
  if (!configs_.empty()) h += kPad + kPanelHeight;
  h += kPad;
  return std::max(h, avatarSize().height) + 2 * kPad;
}

void KWSystemMessageCell::configureTheme() {
  KWMessageBaseCell::configureTheme();
  const auto& theme = *currentAppTheme()->chatMessage();
  box_->setBackgroundColor(theme.colorSystemMessageBG());
  box_->layer()->setBorderColor(theme.colorSystemMessageBorder());
  messageLabel_->setTextColor(theme.colorSystemMessage());
  secondaryLabel_->setTextColor(theme.colorGroupMemberName());
}

void KWSystemMessageCell::layoutSubviews() {
  KWMessageBaseCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const auto a = avatarSize();
  avatarView_->setFrame(Rect{kMargin, kPad, a.width, a.height});
  const double boxX = kMargin + a.width + kPad;
  const double boxW = std::max(0.0, width - boxX - kMargin);
  const double textWidth = std::max(0.0, boxW - 2 * kPad);
  double y = kPad;
  const double mh = messageLabel_->sizeThatFits({textWidth, 0}).height;
  messageLabel_->setFrame(Rect{kPad, y, textWidth, mh});
  y += mh;
  if (!secondaryLabel_->text().empty()) {
    const double sh = secondaryLabel_->sizeThatFits({textWidth, 0}).height;
    secondaryLabel_->setFrame(Rect{kPad, y + 4, textWidth, sh});
    y += 4 + sh;
  }
  if (!buttons_.empty()) {
    y += kPad;
    const double bw = textWidth / double(buttons_.size());
    for (size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i]->setFrame(Rect{kPad + bw * double(i), y, bw, kPanelHeight});
    }
    y += kPanelHeight;
  }
  box_->setFrame(Rect{boxX, kPad, boxW, y + kPad});
}

}  // namespace tolvan
