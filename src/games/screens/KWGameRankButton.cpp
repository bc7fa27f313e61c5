/*
 * Shows or hides a small icon-and-label button according to whether its game has ranks, and
 * reports taps with the game's ID. Both the question and the navigation go through the callbacks
 * in services_, so the button holds no rank data itself. checkVisibility runs when the game is set
 * and when the bus announces new ranks for that same game. The bus is found in didMoveToWindow, so
 * before the button enters a window with a screen context it hears no rank changes. Construct it
 * through create, which adds the theme registration and the tap handler that the constructor
 * leaves out.
 */
#include "games/screens/KWGameRankButton.h"

#include <algorithm>

#include "hub/KWNotify.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rx/Scheduler.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWGameRankButton> KWGameRankButton::create(KWGameButtonServices services) {
  auto button = std::make_shared<KWGameRankButton>(std::move(services));
  if (auto themes = kwThemesOf(button.get()))
    themes->registerThemeable(std::shared_ptr<KWThemeable>(button, button.get()));
  // The handler is stored in the button itself, so a strong pointer captured in it would keep the
  // button alive forever.
  auto weak = platform::weakSelf(button.get());
  button->addTarget(button, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapRank();
  });
  return button;
}

KWGameRankButton::KWGameRankButton(KWGameButtonServices services) : services_(std::move(services)) {
  setAccessibilityIdentifier(kAccessibilityID);
  rankIcon_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("icon_game_rank"));
  addSubview(rankIcon_);
  rankLabel_ = std::make_shared<platform::ui::Label>();
  rankLabel_->setText(kwPhraseOf(this, "ky_label_rank"));
  rankLabel_->setNumberOfLines(1);
  rankLabel_->setFont(KWTheme::fontOfSize(8));
  addSubview(rankLabel_);
  if (auto background = platform::ui::ImageAssets::shared().named("image_game_message_button")) {
    const auto s = background->size();
    // The caps leave a 2 by 2 centre to stretch: a 40 by 22 picture gets insets of 10 at top and
    // bottom and 19 at left and right, so its corners keep their shape at any button size.
    setBackgroundImage(background->resizableWithCapInsets(
        {s.height / 2 - 1, s.width / 2 - 1, s.height / 2 - 1, s.width / 2 - 1}));
  }
  configureTheme();
  // There is no game yet, so the button starts hidden; checkVisibility is what reveals it.
  setHidden(true);
}

void KWGameRankButton::configureTheme() {
  rankLabel_->setTextColor(kwThemesOf(this)->app()->common()->primaryLighterTextColor());
}

void KWGameRankButton::setGameObj(std::optional<KWGameObject> game) {
  gameObj_ = std::move(game);
  checkVisibility();
}

void KWGameRankButton::checkVisibility() {
  // No game, or a service without this callback, counts as having no ranks. The order matters:
  // calling an empty std::function would throw.
  const bool show =
      gameObj_ && services_.hasRanksInListedGame && services_.hasRanksInListedGame(gameObj_->gameID);
  setHidden(!show);
}

void KWGameRankButton::didMoveToWindow() {
  Button::didMoveToWindow();
  // Leaving a window keeps the bus (a reused cell comes back to the same one).
  auto context = kwWindowScreenContext(this);
  auto bus = context ? context->notify() : nullptr;
  // Returning for the same bus avoids subscribing twice when the button re-enters a window of the
  // same hub.
  if (!bus || bus == bus_.lock()) return;
  // On a move to another hub's window the old subscription must go first, or rank changes of both
  // hubs would reach the button. The weak bus_ does not keep the old hub's bus alive, so it may
  // already be gone.
  if (auto old = bus_.lock()) old->removeDelegate(this);
  // Delivery on the main scheduler matters because the handler changes the view's visibility.
  bus->addDelegate(platform::sharedSelf(this), rx::Scheduler::main());
  bus_ = bus;
}

void KWGameRankButton::notifyDidUpdateUserRankForGameID(uint32_t gameID) {
  if (gameObj_ && gameObj_->gameID == gameID) checkVisibility();
}

void KWGameRankButton::didTapRank() {
  if (gameObj_ && services_.navigateToGameID) services_.navigateToGameID(gameObj_->gameID);
}

Size KWGameRankButton::sizeThatFits(Size) const {
  const double iconW = rankIcon_->image() ? rankIcon_->image()->size().width : 0;
  const double labelW = std::min(rankLabel_->sizeThatFits({kMaxLabelWidth, kHeight}).width, kMaxLabelWidth);
  // Left margin, gap between icon and label, and right margin are 5 each: an icon 12 wide and a
  // label 30 wide give 57. The offered size is ignored.
  return {iconW + 5 + 5 + labelW + 5, kHeight};
}

void KWGameRankButton::layoutSubviews() {
  platform::ui::Button::layoutSubviews();
  const auto b = bounds();
  const Size icon = rankIcon_->image() ? rankIcon_->image()->size() : Size{0, 0};
  rankIcon_->setFrame(Rect{5, (b.height() - icon.height) / 2, icon.width, icon.height});
  auto fit = rankLabel_->sizeThatFits({kMaxLabelWidth, b.height()});
  // The width limit must match the one in sizeThatFits, or the label would run past the measured
  // button. The height limit keeps the label inside a button lower than its text.
  fit = {std::min(fit.width, kMaxLabelWidth), std::min(fit.height, b.height())};
  rankLabel_->setFrame(
      Rect{rankIcon_->frame().maxX() + 5, (b.height() - fit.height) / 2, fit.width, fit.height});
}

}  // namespace tolvan
