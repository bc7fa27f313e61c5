#include "chat/screens/KWNonSystemMessageCellGame.h"

#include <algorithm>

#include "games/screens/KWGameRankButton.h"
#include "games/screens/KWGameSourceButton.h"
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

namespace {

// The buttons ask the games through the chat's game-share services at the
// moment of asking (the assembly installs them after the first cells exist).
KWGameButtonServices gameButtonServices() {
  KWGameButtonServices services;
  services.hasRanksInListedGame = [](uint32_t gameID) {
    const auto& current = KWGameShareServices::current();
    return current.hasRanksInListedGame && current.hasRanksInListedGame(gameID);
  };
  services.navigateToGameID = [](uint32_t gameID) {
    const auto& current = KWGameShareServices::current();
    if (current.navigateToGameID) current.navigateToGameID(gameID);
  };
  services.redirectWithAppMessage = [](const KWAppInfo& message) {
    const auto& current = KWGameShareServices::current();
    if (current.redirectWithAppMessage) current.redirectWithAppMessage(message);
  };
  return services;
}

}  // namespace

KWNonSystemMessageCellGame::KWNonSystemMessageCellGame(platform::ui::TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier),
      sourceButton_(KWGameSourceButton::create(gameButtonServices())),
      rankButton_(KWGameRankButton::create(gameButtonServices())) {
  contentView().addSubview(sourceButton_);
  contentView().addSubview(rankButton_);
}

void KWNonSystemMessageCellGame::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCell::setMessageElement(element);
  app_ = element.messageElement().type == KWMessageElement::App ? element.messageElement().app.get()
                                                                : KWAppInfo{};
  sourceButton_->setAppMessage(app_);
}

void KWNonSystemMessageCellGame::setGameObj(std::optional<KWGameShareGame> game) {
  gameObj_ = std::move(game);
  std::optional<KWGameObject> record;
  if (gameObj_) {
    record.emplace();
    record->gameID = gameObj_->gameID;
    record->name = gameObj_->name;
    record->iconURL = platform::URL::parse(gameObj_->iconURL);
  }
  sourceButton_->setGameObj(record);
  rankButton_->setGameObj(record);
  setNeedsLayout();
}

void KWNonSystemMessageCellGame::layoutSubviews() {
  KWNonSystemMessageCell::layoutSubviews();
  const double w = bounds().width() / 2;
  const Rect bubble = bubbleView().frame();
  const Size max = KWGameSourceButton::maxSize();
  Size s = sourceButton_->sizeThatFits({w, max.height});
  s = {std::min(s.width, max.width), std::min(s.height, max.height)};
  sourceButton_->setFrame(Rect{bubble.minX() + bubbleOffset(), bubble.maxY() + 3.5, s.width, s.height});
  Size r = rankButton_->sizeThatFits({w, max.height});
  rankButton_->setFrame(Rect{sourceButton_->frame().maxX() + 13, sourceButton_->frame().minY(), r.width,
                             std::min(r.height, max.height)});
}

}  // namespace tolvan
