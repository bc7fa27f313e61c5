#include "chat/screens/KWNonSystemMessageCellGame.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Rect;
using platform::ui::Size;

KWNonSystemMessageCellGame::KWNonSystemMessageCellGame(platform::ui::TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier),
      sourceButton_(std::make_shared<Button>()),
      rankButton_(std::make_shared<Button>()) {
  for (const auto& b : {sourceButton_, rankButton_}) {
    b->titleLabel()->setFont(KWTheme::fontOfSize(11));
    b->setTitleColor(currentAppTheme()->common()->primaryLighterTextColor());
    contentView().addSubview(b);
  }
  sourceButton_->setAccessibilityIdentifier("message.game.source");
  rankButton_->setAccessibilityIdentifier("message.game.rank");
}

void KWNonSystemMessageCellGame::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCell::setMessageElement(element);
  app_ = element.messageElement().type == KWMessageElement::App ? element.messageElement().app.get()
                                                                : KWAppInfo{};
  if (!wired_) {
    wired_ = true;
    std::weak_ptr<KWNonSystemMessageCellGame> weak =
        std::static_pointer_cast<KWNonSystemMessageCellGame>(shared());
    sourceButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      auto self = weak.lock();
      const auto& services = KWGameShareServices::current();
      if (self && services.redirectWithAppMessage) services.redirectWithAppMessage(self->app_);
    });
    rankButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      auto self = weak.lock();
      const auto& services = KWGameShareServices::current();
      if (self && self->gameObj_ && services.navigateToGameID)
        services.navigateToGameID(self->gameObj_->gameID);
    });
  }
}

void KWNonSystemMessageCellGame::setGameObj(std::optional<KWGameShareGame> game) {
  gameObj_ = std::move(game);
  sourceButton_->setTitle(gameObj_ ? std::optional<std::string>(gameObj_->name) : std::nullopt);
  rankButton_->setTitle(gameObj_ ? gameObj_->rankText : std::nullopt);
  rankButton_->setHidden(!gameObj_ || !gameObj_->rankText);
  setNeedsLayout();
}

void KWNonSystemMessageCellGame::layoutSubviews() {
  KWNonSystemMessageCell::layoutSubviews();
  const double w = bounds().width() / 2;
  const Rect bubble = bubbleView().frame();
  const Size max = sourceButtonMaxSize();
  Size s = sourceButton_->sizeThatFits({w, max.height});
  s = {std::min(s.width, max.width), std::min(s.height, max.height)};
  sourceButton_->setFrame(Rect{bubble.minX() + bubbleOffset(), bubble.maxY() + 3.5, s.width, s.height});
  Size r = rankButton_->sizeThatFits({w, max.height});
  rankButton_->setFrame(Rect{sourceButton_->frame().maxX() + 13, sourceButton_->frame().minY(), r.width,
                             std::min(r.height, max.height)});
}

}  // namespace tolvan
