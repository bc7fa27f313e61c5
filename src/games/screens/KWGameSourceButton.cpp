/*
 * Shows a game's icon and name in a small button and passes the stored app message to a callback
 * when tapped. Until a game is set, the name is a localized phrase and the icon is the theme's
 * default. create finishes what the constructor cannot do: it registers the button for theme
 * changes and connects the tap. sizeThatFits and layoutSubviews use the same offsets and label
 * limit, so they must be changed together.
 */
#include "games/screens/KWGameSourceButton.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGameIconView.h"
#include "util/ui/ImageSampling.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWGameSourceButton> KWGameSourceButton::create(KWGameButtonServices services) {
  auto button = std::make_shared<KWGameSourceButton>(std::move(services));
  // Registration needs a shared pointer, which does not exist yet inside the constructor. This one
  // shares ownership with the button but points at its KWThemeable base.
  if (auto themes = kwThemesOf(button.get()))
    themes->registerThemeable(std::shared_ptr<KWThemeable>(button, button.get()));
  // The button holds this action itself, so a strong pointer here would keep it alive for good.
  auto weak = platform::weakSelf(button.get());
  button->addTarget(button, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapGame();
  });
  return button;
}

KWGameSourceButton::KWGameSourceButton(KWGameButtonServices services) : services_(std::move(services)) {
  setAccessibilityIdentifier(kAccessibilityID);
  icon_ = std::make_shared<KWGameIconView>();
  icon_->setUserInteractionEnabled(false);
  addSubview(icon_);
  nameLabel_ = std::make_shared<platform::ui::Label>();
  nameLabel_->setNumberOfLines(1);
  nameLabel_->setFont(KWTheme::fontOfSize(8));
  nameLabel_->setText(kwPhraseOf(this, "ky_game_name"));
  addSubview(nameLabel_);
  layer()->setCornerRadius(2);
  setClipsToBounds(true);
  setBackgroundImage(imageWithColor(platform::ui::Color::fromRGBHex(0xd8d8d8)),
                     platform::ui::ControlStateHighlighted);
  // Comes last because it uses the icon view and the label created above.
  configureTheme();
}

void KWGameSourceButton::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  // The icon view shows the theme's default until a game's icon arrives.
  if (!gameObj_ || !gameObj_->iconURL) icon_->setImage(theme->chatMessage()->imgShareTolvanDefault());
  nameLabel_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWGameSourceButton::setGameObj(std::optional<KWGameObject> game) {
  gameObj_ = std::move(game);
  nameLabel_->setText(gameObj_ ? gameObj_->name : kwPhraseOf(this, "ky_game_name"));
  // Without an icon URL configureTheme puts the default icon back, so the previous game's icon
  // does not stay.
  if (gameObj_ && gameObj_->iconURL)
    icon_->setIconURL(gameObj_->iconURL->absoluteString());
  else
    configureTheme();
  setNeedsLayout();
}

void KWGameSourceButton::didTapGame() {
  if (services_.redirectWithAppMessage) services_.redirectWithAppMessage(appMessage_);
}

Size KWGameSourceButton::sizeThatFits(Size) const {
  const double labelW = std::min(nameLabel_->sizeThatFits({kMaxLabelWidth, 20}).width, kMaxLabelWidth);
  // 27 is where the label starts (2 + 20 for the icon + 5), and the last 5 is the right margin. A
  // name 60 wide gives 92; one cut at 100 gives 132.
  return {labelW + 27 + 5, 22};
}

void KWGameSourceButton::layoutSubviews() {
  platform::ui::Button::layoutSubviews();
  const auto b = bounds();
  icon_->setFrame(Rect{2, (b.height() - 20) / 2, 20, 20});
  auto fit = nameLabel_->sizeThatFits({kMaxLabelWidth, b.height()});
  fit = {std::min(fit.width, kMaxLabelWidth), std::min(fit.height, b.height())};
  nameLabel_->setFrame(Rect{icon_->frame().maxX() + 5, (b.height() - fit.height) / 2, fit.width, fit.height});
}

}  // namespace tolvan
