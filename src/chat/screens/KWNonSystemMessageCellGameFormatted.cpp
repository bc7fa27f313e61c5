/*
 * Builds the card of a text or link share inside the game cell's bubble: a title strip, a hairline
 * and a detail area with thumbnail and text. Setting a message fills the labels and shows the
 * theme's default thumbnail, then tries either the picture cache or a web load to replace it.
 * isDefaultThumbnail_ records which of the two pictures is up, so a theme change swaps only the
 * default one. The static height calculation repeats the fonts and margins used by the constructor
 * and layout, so these must change together.
 */
#include "chat/screens/KWNonSystemMessageCellGameFormatted.h"

#include <algorithm>

#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;

// Measures with the same font and unlimited lines as detailLabel_. The 50 is the thumbnail's
// height, and the 48 is the 28-point title plus 10 above and 10 below the detail content. A text
// 12 high gives 50 + 48 = 98, one 80 high gives 128. `width` is the room for the text, not the
// card's width.
double KWNonSystemMessageCellGameFormatted::heightForMessage(const KWAppInfo& app, double width) {
  Label measure;
  measure.setNumberOfLines(0);
  measure.setFont(KWTheme::fontOfSize(10));
  measure.setText(detailText(app));
  return std::max(measure.sizeThatFits({width, 0}).height, 50.0) + 48;
}

std::string KWNonSystemMessageCellGameFormatted::detailText(const KWAppInfo& app) {
  std::string text = !app.text.empty() ? app.text : app.message;
  // The URI stands in only for link shares; another share with neither text nor message yields an
  // empty string.
  if (text.empty() && app.displayType == KWAppInfo::Link && !app.uris.empty()) text = app.uris.front();
  return text;
}

KWNonSystemMessageCellGameFormatted::KWNonSystemMessageCellGameFormatted(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : KWNonSystemMessageCellGame(style, reuseIdentifier),
      card_(std::make_shared<platform::ui::View>()),
      titleLabel_(std::make_shared<Label>()),
      titleDivider_(std::make_shared<platform::ui::View>()),
      detailView_(std::make_shared<platform::ui::View>()),
      gameThumb_(std::make_shared<platform::ui::ImageView>()),
      detailLabel_(std::make_shared<Label>()) {
  titleLabel_->setFont(KWTheme::boldFontOfSize(12));
  titleLabel_->setText("Game Name");
  detailLabel_->setFont(KWTheme::fontOfSize(10));
  detailLabel_->setNumberOfLines(0);
  detailLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  detailLabel_->setText("Lets Play");
  gameThumb_->layer()->setBorderWidth(KWTheme::pixel());
  gameThumb_->layer()->setCornerRadius(3);
  gameThumb_->setClipsToBounds(true);
  gameThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  card_->setClipsToBounds(true);
  card_->layer()->setCornerRadius(12);
  detailView_->addSubview(gameThumb_);
  detailView_->addSubview(detailLabel_);
  card_->addSubview(titleLabel_);
  card_->addSubview(titleDivider_);
  card_->addSubview(detailView_);
  setCustomView(card_);
  // Runs last because it colours the views assembled above. isDefaultThumbnail_ is still true
  // here, so it also puts up the first default picture.
  configureTheme();
}

void KWNonSystemMessageCellGameFormatted::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCellGame::setMessageElement(element);
  const auto& app = appMessage();
  titleLabel_->setText(app.title.value_or(""));
  // The default goes up before any lookup, so each early exit below leaves a valid thumbnail
  // instead of the previous row's picture.
  gameThumb_->setImage(kwAppThemeOf(this)->chatMessage()->imgShareTolvanDefault());
  isDefaultThumbnail_ = true;
  detailLabel_->setText(detailText(app));
  const auto& e = element.messageElement();
  // A message with a cache URL is served from the picture cache alone: a miss keeps the default
  // and does not fall through to the web load.
  if (!e.cacheURL.empty()) {
    auto pictures = listContext().port<KWMessagePictures>();
    if (auto cached = pictures ? pictures->cachedImageOfType(1, e.cacheURL) : nullptr) {
      gameThumb_->setImage(cached);
      isDefaultThumbnail_ = false;
    }
    return;
  }
  auto url = kwWebURL(app.image);
  if (!url) return;  // a failed or refused thumbnail keeps the default
  // A copy, because `app` refers to the cell's own share, which changes when the cell is reused
  // before the load ends.
  const std::string image = app.image;
  std::weak_ptr<KWNonSystemMessageCellGameFormatted> weak = platform::weakSelf(this);
  platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, image](const std::shared_ptr<platform::ui::Image>& picture,
                    const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                    const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // Drops the result if the cell is gone, the load gave no picture, or the cell now shows a
        // share with another image.
        if (!self || !picture || self->appMessage().image != image) return;
        // Without this the next theme change would put the default back over the loaded picture.
        self->isDefaultThumbnail_ = false;
        self->gameThumb_->setImage(picture);
      });
}

void KWNonSystemMessageCellGameFormatted::configureTheme() {
  KWNonSystemMessageCellGame::configureTheme();
  const auto theme = kwAppThemeOf(this);
  const auto& pop = *theme->popover();
  titleLabel_->setTextColor(pop.primaryTextColor());
  titleDivider_->setBackgroundColor(pop.cellSeparatorColor());
  detailView_->setBackgroundColor(pop.bgColor());
  gameThumb_->layer()->setBorderColor(pop.separatorColor());
  detailLabel_->setTextColor(pop.primaryLighterTextColor());
  card_->setBackgroundColor(pop.bgColor());
  if (isDefaultThumbnail_) gameThumb_->setImage(theme->chatMessage()->imgShareTolvanDefault());
}

void KWNonSystemMessageCellGameFormatted::layoutSubviews() {
  KWNonSystemMessageCellGame::layoutSubviews();
  const Rect c = card_->bounds();
  // The left margin depends on direction while the title's width is the same: on a card 200 wide
  // the title is 173 wide and spans 10 to 183 when outgoing, 17 to 190 when incoming.
  const double x = isOutgoing() ? 10 : 17;
  titleLabel_->setFrame(Rect{x, 0, c.width() - 27, 28});
  // Relative to detailView_, its parent, so the 10 is counted from below the divider and not from
  // the card's top.
  gameThumb_->setFrame(Rect{x, 10, 50, 50});
  titleDivider_->setFrame(
      Rect{x, titleLabel_->frame().maxY(), titleLabel_->frame().width(), KWTheme::pixel()});
  const double top = titleDivider_->frame().maxY();
  detailView_->setFrame(Rect{0, top, c.width(), c.height() - top});
  const double lx = gameThumb_->frame().maxX() + 10;
  // Takes the room right of the thumbnail less a margin of 10: on a card 200 wide an outgoing text
  // starts at 70 and is 120 wide, an incoming one starts at 77 and is 113 wide.
  detailLabel_->setFrame(Rect{lx, gameThumb_->frame().minY(), detailView_->frame().width() - lx - 10,
                              detailView_->frame().height() - gameThumb_->frame().minY() - 10});
}

}  // namespace tolvan
