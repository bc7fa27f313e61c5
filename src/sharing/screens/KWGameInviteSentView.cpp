/*
 * Builds the card once from its options and the theme, then places its parts by hand from top to
 * bottom. Both buttons lead to choose(), which takes the first answer, sends it to the subscribers
 * and starts the dismissal. The signal ends only in the destructor, so whoever keeps the card
 * alive also keeps the signal open.
 */
#include "sharing/screens/KWGameInviteSentView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeRoundActionButton.h"

namespace tolvan {

std::shared_ptr<KWGameInviteSentView> KWGameInviteSentView::create(KWGameInviteSentViewOpts opts) {
  auto card = std::make_shared<KWGameInviteSentView>(std::move(opts));
  std::weak_ptr<KWGameInviteSentView> weak = card;
  // The handlers hold the card weakly. The card owns its buttons and both subscriptions, so a
  // strong capture would make a cycle, and the destructor that completes the signal would not run.
  card->backTap_ = card->backToGame_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapBackToGame();
  });
  card->stayTap_ = card->stayInZub_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapStayInZub();
  });
  return card;
}

KWGameInviteSentView::KWGameInviteSentView(KWGameInviteSentViewOpts opts)
    : opts_(std::move(opts)),
      successIcon_(std::make_shared<platform::ui::ImageView>()),
      successLabel_(std::make_shared<platform::ui::Label>()),
      backToGame_(std::make_shared<platform::ui::Button>()),
      stayInZub_(std::make_shared<platform::ui::Button>()) {
  const auto& theme = *kwAppThemeOf(this);
  const auto& popover = *theme.popover();
  setBackgroundColor(popover.bgColor());
  layer()->setCornerRadius(3);
  setClipsToBounds(true);
  successIcon_->setImage(theme.chatMessage()->imgShareSuccess());
  successLabel_->setText(kwPhraseOf(this, "ky_game_invite_sent"));
  successLabel_->setNumberOfLines(1);
  successLabel_->setFont(KWTheme::fontOfSize(15));
  successLabel_->setTextColor(popover.primaryLighterTextColor());
  // The titles come from opts_, not from the parameter, which has already been moved from at this
  // point.
  for (const auto& [button, title] :
       {std::pair{backToGame_, opts_.backText}, std::pair{stayInZub_, opts_.stayText}}) {
    KWThemeRoundActionButton::themeActionButton(*button, popover.separatorColor(), popover.primaryTextColor(),
                                                KWTheme::pixel(), theme.common()->colorBtnHighlighted());
    button->setTitle(title, platform::ui::ControlStateNormal);
  }
  backToGame_->setAccessibilityIdentifier("KWGameInviteSentView.back");
  stayInZub_->setAccessibilityIdentifier("KWGameInviteSentView.stay");
  addSubview(successIcon_);
  addSubview(successLabel_);
  addSubview(backToGame_);
  addSubview(stayInZub_);
}

KWGameInviteSentView::~KWGameInviteSentView() {
  // A subscriber sees the answer and then completion, or completion alone when the card is
  // released without a tap.
  completion_.sendCompleted();
}

platform::ui::Size KWGameInviteSentView::sizeThatFits(platform::ui::Size) const {
  const auto icon = successIcon_->image() ? successIcon_->image()->size() : platform::ui::Size{0, 0};
  const double line = successLabel_->sizeThatFits({kWidth, 1000}).height;
  // The fixed parts add up to 31 + 16 + 26 + 100 + 13 + 22 = 208. An 18-point line and a 60-point
  // icon thus give a height of 286.
  return {kWidth, line + icon.height + kIconTop + kLabelGap + kBackGap + 100 + kStayGap + 22};
}

void KWGameInviteSentView::layoutSubviews() {
  KWModalView::layoutSubviews();
  const double width = bounds().width();
  const auto icon = successIcon_->image() ? successIcon_->image()->size() : platform::ui::Size{0, 0};
  // The frames must be set in this order, as each one below reads the maxY of the one above.
  // Without an image the icon is empty at 31, and the label starts at 47.
  successIcon_->setFrame({{(width - icon.width) / 2, kIconTop}, icon});
  const auto label = successLabel_->sizeThatFits({width, 1000});
  successLabel_->setFrame({{(width - label.width) / 2, successIcon_->frame().maxY() + kLabelGap}, label});
  const double buttonHeight = KWThemeRoundActionButton::actionButtonHeight();
  // At the card's own width of 288 this leaves 288 - 44 = 244 points.
  const double buttonWidth = width - 2 * kButtonSideInset;
  backToGame_->setFrame(
      {{kButtonSideInset, successLabel_->frame().maxY() + kBackGap}, {buttonWidth, buttonHeight}});
  stayInZub_->setFrame(
      {{kButtonSideInset, backToGame_->frame().maxY() + kStayGap}, {buttonWidth, buttonHeight}});
}

void KWGameInviteSentView::choose(bool back) {
  // One choice per card: taps while it fades out count for nothing.
  if (chosen_) return;
  // Set before the value goes out, so that a subscriber that causes another tap from within
  // sendNext cannot produce a second answer.
  chosen_ = true;
  completion_.sendNext(back);
  dismiss();
}

void KWGameInviteSentView::didTapBackToGame() {
  choose(true);
}

void KWGameInviteSentView::didTapStayInZub() {
  choose(false);
}

}  // namespace tolvan
