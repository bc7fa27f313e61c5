/*
 * Builds the row for an app message, measures it and answers its taps. The factory picks the row
 * by display type; setMessageElementVM must then hand it the message, since heights and taps read
 * the app data kept there. A height request measures the bubble and stores the result, and the
 * vended cell is given that stored size together with the sharing game. The picture row also
 * starts its download from the height request, and when the result arrives it clears the stored
 * size and asks for a reload.
 */
#include "chat/screens/KWMessageDatasourceElementApp.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "chat/screens/KWNonSystemMessageCellGameFormatted.h"
#include "chat/screens/KWNonSystemMessageCellGameImage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {

using platform::ui::Size;

// The row comes back with its context only, so the caller still has to give it the message. A
// display type outside the three cases yields null, which the caller must check.
std::shared_ptr<KWMessageDatasourceElementApp> KWMessageDatasourceElementApp::datasourceElementForAppMessage(
    const KWAppInfo& app, KWScreenContext context) {
  switch (app.displayType) {
    case KWAppInfo::Text:
      return std::make_shared<KWMessageDatasourceElementAppFormatted>(std::move(context));
    case KWAppInfo::Image:
      return std::make_shared<KWMessageDatasourceElementAppImage>(std::move(context));
    case KWAppInfo::Link:
      return std::make_shared<KWMessageDatasourceElementAppLink>(std::move(context));
    default:
      return nullptr;
  }
}

void KWMessageDatasourceElementApp::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementBase::setMessageElementVM(vm);
  const auto& e = vm.messageElement();
  // An element of another type leaves a blank KWAppInfo, so the height and tap code doesn't read
  // the data of an earlier message.
  appMsg_ = e.type == KWMessageElement::App ? e.app.get() : KWAppInfo{};
}

const std::optional<KWGameShareGame>& KWMessageDatasourceElementApp::gameObj() {
  // Looked up at most once: the flag goes up before the call, so a miss is remembered too and
  // later cells don't ask again. Without an appID the flag stays down, and a message set later can
  // still trigger the lookup.
  if (!gameObj_ && !gameLooked_ && appMsg_.appID) {
    gameLooked_ = true;
    gameObj_ = kwListGames(listContext())->gameObjectForGameID(*appMsg_.appID);
  }
  return gameObj_;
}

void KWMessageDatasourceElementApp::notifyDidUpdateGameObjectWithGameIDArr(
    const std::vector<uint32_t>& gameIDs) {
  if (!gameObj_ || std::find(gameIDs.begin(), gameIDs.end(), gameObj_->gameID) == gameIDs.end()) return;
  auto fresh = kwListGames(listContext())->gameObjectForGameID(gameObj_->gameID);
  // A game the list no longer returns leaves the old value in place. No reload is asked here; the
  // new value reaches the cell when cellForTableView next runs.
  if (fresh && !(*fresh == *gameObj_)) gameObj_ = fresh;
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementApp::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementBase::cellForTableView(tableView);
  if (auto game = std::dynamic_pointer_cast<KWNonSystemMessageCellGame>(cell)) {
    // This is the size from the last storeHeight, so the height has to be requested before the
    // cell is vended; until then, or right after resetSizes, it is zero.
    game->setBubbleSize(myBubbleSize_);
    game->setGameObj(gameObj());
    game->setNonSystemCellDelegate(platform::sharedSelf(this));
  }
  return cell;
}

void KWMessageDatasourceElementApp::nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) {
  if (auto d = elemAppDelegate_.lock(); d && messageElementVM()) d->didTapStatusView(*messageElementVM());
}

std::optional<double> KWMessageDatasourceElementApp::cachedHeight(double width) {
  const Size name = nameLabelSize();
  // The name size is measured again because the label can come or go while the width stays the
  // same, and the stored height includes it. The test for a positive bubble is what makes a reset
  // count as no cache.
  if (myBubbleSize_.width > 0 && myBubbleSize_.height > 0 && name == myNameSize_ &&
      kwCachedHeightIsUsable(width, myWidth_, myCellHeight_)) {
    return myCellHeight_;
  }
  return std::nullopt;
}

double KWMessageDatasourceElementApp::storeHeight(double width, Size bubble,
                                                  platform::ui::EdgeInsets cellInset) {
  myWidth_ = width;
  myNameSize_ = nameLabelSize();
  myBubbleSize_ = bubble;
  // With cell insets of 4 and 4, a bubble 100 high and a name label 20 high, the row is 128 high.
  myCellHeight_ = cellInset.top + cellInset.bottom + bubble.height + myNameSize_.height;
  return myCellHeight_;
}

std::shared_ptr<RZElementCell> KWMessageDatasourceElementAppFormatted::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWNonSystemMessageCellGameFormatted>(platform::ui::TableViewCellStyle::Default,
                                                                  reuseIdentifier);
}

double KWMessageDatasourceElementAppFormatted::requiredHeightForWidth(double width) {
  if (auto h = cachedHeight(width)) return *h;
  // Written as a negation so that NaN is caught too. Returning before storeHeight keeps the
  // measurement of an earlier good width intact.
  if (!(width > 0) || !std::isfinite(width)) return 0;
  // The text is measured at the maximum bubble width; the table's width serves only as the cache
  // key. Insets are added outside it: b = 200 and t = 60 with insets of 10 on each side make a
  // bubble of 220 by 80.
  const double b = KWNonSystemMessageCell::maximumBubbleSize().width;
  const double t = KWNonSystemMessageCellGameFormatted::heightForMessage(appMsg(), b);
  const auto in = KWNonSystemMessageCellGameFormatted::contentInsetForMessage(isOutgoing());
  return storeHeight(width, {b + in.left + in.right, t + in.top + in.bottom},
                     KWNonSystemMessageCellGame::cellInset());
}

void KWMessageDatasourceElementAppFormatted::nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) {
  kwListGames(listContext())->redirectWithAppMessage(appMsg());
}

void KWMessageDatasourceElementAppLink::nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) {
  // This tap replaces the one of the formatted card, so a link row doesn't redirect into the game.
  // The empty check must come first, as front() on an empty container is undefined.
  if (appMsg().uris.empty()) return;
  // A link from another player's game opens only as a web page.
  auto url = kwWebURL(appMsg().uris.front());
  if (!url) return;
  if (auto d = linkDelegate_.lock()) d->datasourceElementAppLinkDidTapOnURL(*this, *url);
}

std::shared_ptr<RZElementCell> KWMessageDatasourceElementAppImage::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWNonSystemMessageCellGameImage>(platform::ui::TableViewCellStyle::Default,
                                                              reuseIdentifier);
}

std::shared_ptr<platform::ui::Image> KWMessageDatasourceElementAppImage::imageForAppElem() {
  if (!messageElementVM()) return nullptr;
  const auto& e = messageElementVM()->messageElement();
  // A cache URL takes precedence over the web address and starts no download; the cache is asked
  // again on each call.
  if (!e.cacheURL.empty()) {
    fetchState_ = Fetched;
    auto pictures = listContext().port<KWMessagePictures>();
    return pictures ? pictures->cachedImageOfType(2, e.cacheURL) : nullptr;
  }
  auto url = kwWebURL(appMsg().image);
  if (!url) {
    // Null here gives the 150 by 150 placeholder, whereas a download that failed returns the error
    // image below and the bubble takes that image's size.
    fetchState_ = Failed;
    return nullptr;
  }
  if (fetched_) return fetched_;
  if (fetchState_ == Failed) return KWNonSystemMessageCellGameImage::errorImage();
  // Height requests can come many times during one download; this check keeps them from starting
  // another.
  if (fetchState_ == Fetching) return nullptr;
  // Set before the reload and the download are started, so whatever they trigger finds the state
  // already changed.
  fetchState_ = Fetching;
  resetSizes();
  auto weak = platform::weakSelf(this);
  // The reload is asked on the next turn: this runs inside a height request.
  platform::dispatchMain([weak] {
    if (auto s = weak.lock()) s->requireReloadTableView();
  });
  platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak](const std::shared_ptr<platform::ui::Image>& picture, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto s = weak.lock();
        if (!s) return;
        s->fetchState_ = picture ? Fetched : Failed;
        s->fetched_ = picture;
        // The placeholder's height was stored while the download ran; unless it is cleared, the
        // reload would get it back from cachedHeight.
        s->resetSizes();
        s->requireReloadTableView();
      });
  return nullptr;
}

double KWMessageDatasourceElementAppImage::requiredHeightForWidth(double width) {
  if (auto h = cachedHeight(width)) return *h;
  if (!(width > 0) || !std::isfinite(width)) return 0;
  // Used as it stands while there is no picture. With a thumbnail of 100 by 80 and insets of 10 on
  // each side, 120 by 100 goes into the fit against the limits 215 and 400.
  Size bubble{150, 150};
  if (auto picture = imageForAppElem()) {
    const Size thumb = kwThumbSizeForOriginalSize(picture->size(), false);
    const auto in = KWNonSystemMessageCellGameImage::contentInsetForMessage(isOutgoing());
    bubble = kwFitBubbleSize({thumb.width + in.left + in.right, thumb.height + in.top + in.bottom}, 215, 400);
  }
  return storeHeight(width, bubble, KWNonSystemMessageCellGame::cellInset());
}

void KWMessageDatasourceElementAppImage::nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) {
  if (auto d = imageDelegate_.lock()) d->datasourceElementAppImageTappedOnImage(*this);
}

}  // namespace tolvan
