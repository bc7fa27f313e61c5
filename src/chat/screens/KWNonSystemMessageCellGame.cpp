#include "chat/screens/KWNonSystemMessageCellGame.h"

#include "chat/screens/KWGameShareServices.h"
#include "chat/screens/KWMessageListReads.h"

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

using ListContextHolder = std::shared_ptr<KWScreenContext>;

// The buttons ask the games of the list's context the cell was last shown
// in (its row sets it before each message; the buttons are made with the
// cell, before that).
KWGameButtonServices gameButtonServices(const ListContextHolder& holder) {
  auto games = [holder] { return kwListGames(*holder); };
  KWGameButtonServices services;
  services.hasRanksInListedGame = [games](uint32_t gameID) { return games()->hasRanksInListedGame(gameID); };
  services.navigateToGameID = [games](uint32_t gameID) { games()->navigateToGameID(gameID); };
  services.redirectWithAppMessage = [games](const KWAppInfo& message) {
    games()->redirectWithAppMessage(message);
  };
  return services;
}

}  // namespace

KWNonSystemMessageCellGame::KWNonSystemMessageCellGame(platform::ui::TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier),
      buttonContext_(std::make_shared<KWScreenContext>()),
      sourceButton_(KWGameSourceButton::create(gameButtonServices(buttonContext_))),
      rankButton_(KWGameRankButton::create(gameButtonServices(buttonContext_))) {
  contentView().addSubview(sourceButton_);
  contentView().addSubview(rankButton_);
}

void KWNonSystemMessageCellGame::setListContext(KWScreenContext context) {
  *buttonContext_ = context;
  KWNonSystemMessageCell::setListContext(std::move(context));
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
