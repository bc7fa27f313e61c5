/*
 * Places a source button and a rank button in a row under the bubble of a shared game. A message
 * fills app_, which goes to the source button and which the derived cards read through
 * appMessage(). The game record arrives separately through setGameObj, goes to both buttons and
 * asks for a new layout. Layout then hangs the source button off the bubble's frame and the rank
 * button off the source button's.
 */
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

// The buttons ask the games of the list's context of the cell's row at the
// time of the tap (the buttons are made with the cell, before it has a row).
KWGameButtonServices gameButtonServices(const std::function<KWScreenContext()>& listContext) {
  // Captured by value: the services keep these lambdas after this function has returned, when the
  // listContext reference may no longer be valid.
  auto games = [listContext] { return kwListGames(listContext()); };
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
      sourceButton_(KWGameSourceButton::create(gameButtonServices(listContextReader()))),
      rankButton_(KWGameRankButton::create(gameButtonServices(listContextReader()))) {
  contentView().addSubview(sourceButton_);
  contentView().addSubview(rankButton_);
}

void KWNonSystemMessageCellGame::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCell::setMessageElement(element);
  // An element of another type resets app_ to an empty share, so a reused cell does not keep the
  // previous row's game.
  app_ = element.messageElement().type == KWMessageElement::App ? element.messageElement().app.get()
                                                                : KWAppInfo{};
  sourceButton_->setAppMessage(app_);
}

void KWNonSystemMessageCellGame::setGameObj(std::optional<KWGameShareGame> game) {
  gameObj_ = std::move(game);
  std::optional<KWGameObject> record;
  // With no game the record stays empty and both buttons are told so, which clears what an earlier
  // row gave them.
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
  // The base pass comes first because the bubble's frame is read below.
  KWNonSystemMessageCell::layoutSubviews();
  const double w = bounds().width() / 2;
  const Rect bubble = bubbleView().frame();
  const Size max = KWGameSourceButton::maxSize();
  Size s = sourceButton_->sizeThatFits({w, max.height});
  // Caps the button at its maximum: with a maximum of 100 by 22, a wish for 130 by 20 becomes 100
  // by 20.
  s = {std::min(s.width, max.width), std::min(s.height, max.height)};
  sourceButton_->setFrame(Rect{bubble.minX() + bubbleOffset(), bubble.maxY() + 3.5, s.width, s.height});
  Size r = rankButton_->sizeThatFits({w, max.height});
  // Only the height is capped here; the width is whatever the button asked for when offered half
  // the cell.
  rankButton_->setFrame(Rect{sourceButton_->frame().maxX() + 13, sourceButton_->frame().minY(), r.width,
                             std::min(r.height, max.height)});
}

}  // namespace tolvan
