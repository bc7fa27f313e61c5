/*
 * Shows a channel's stickers in a grid that scrolls sideways, passing a tapped sticker to the
 * delegate or, when it is locked, covering the keyboard with a subscribe hint for three seconds.
 * Data runs one way: load stores each incoming list in stickerInfo_, buildDatasource turns it into
 * stickerElemArr_, and the datasource reads that array when refreshed. Subscriptions, tap blocks
 * and the timer reach the view through weak pointers, so none of them keeps it alive.
 * hideUnlockViewTimer_ is 0 whenever no hide is pending.
 */
#include "input/screens/KWStickerKeyboardView.h"

#include "platform/foundation/WeakSelf.h"

#include <chrono>

#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

// --- Cells -------------------------------------------------------------------

std::shared_ptr<platform::ui::CollectionViewCell> KWKeyboardStickerElement::makeCell() const {
  return std::make_shared<KWKeyboardStickerElementCell>();
}

KWKeyboardStickerElementCell::KWKeyboardStickerElementCell() {
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(imageView_);
}

void KWKeyboardStickerElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = element;
  if (auto sticker = std::dynamic_pointer_cast<KWKeyboardStickerElement>(element))
    setStickerModel(sticker->stickerModel);
}

void KWKeyboardStickerElementCell::setStickerModel(const KWStickerViewModel& model) {
  // A grid reuses its cells, so the previous sticker's picture is cleared first; otherwise it
  // would show until the new one loads, or stay if the new URL doesn't parse.
  imageView_->setImage(nullptr);
  // The picture fades; the grid owns the cell's own alpha.
  imageView_->setAlpha(model.isDisable ? 0.25 : 1);
  setAccessibilityIdentifier("sticker:" + std::to_string(model.sticker.stickerId));
  url_ = model.sticker.imageURL;
  if (auto url = platform::URL::parse(url_))
    platform::webimage::setImageWithURL(imageView_, url, nullptr, platform::webimage::WebImageRetryFailed);
}

void KWKeyboardStickerElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  imageView_->setFrame(contentView().bounds());
}

// --- The keyboard --------------------------------------------------------------

std::shared_ptr<KWStickerKeyboardView> KWStickerKeyboardView::create(
    const platform::ui::Rect& frame, uint64_t channelID,
    std::weak_ptr<KWStickerKeyboardViewDelegate> delegate, KWStickerKeyboardServices services) {
  auto view =
      std::make_shared<KWStickerKeyboardView>(frame, channelID, std::move(delegate), std::move(services));
  view->setup();
  return view;
}

KWStickerKeyboardView::KWStickerKeyboardView(const platform::ui::Rect& frame, uint64_t channelID,
                                             std::weak_ptr<KWStickerKeyboardViewDelegate> delegate,
                                             KWStickerKeyboardServices services)
    : View(frame), channelID_(channelID), delegate_(std::move(delegate)), services_(std::move(services)) {}

KWStickerKeyboardView::~KWStickerKeyboardView() {
  // The timer's block holds the view only weakly, so the view can go while a hide is pending; this
  // takes the leftover block off the run loop.
  if (hideUnlockViewTimer_) platform::RunLoop::main().cancel(hideUnlockViewTimer_);
}

void KWStickerKeyboardView::setup() {
  setAccessibilityIdentifier("stickerKeyboard");
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
  // When scrolling sideways a line is a column, so 26 is the gap between columns and 20.5 the gap
  // between the rows within one.
  layout->setMinimumLineSpacing(26);
  layout->setMinimumInteritemSpacing(20.5);
  // The layout's own size is a zero placeholder; the elements work out their size from the grid's
  // in cellSizeWithCollectionViewSize.
  layout->setItemSize({0, 0});
  topBorder_ = std::make_shared<platform::ui::View>();
  collectionView_ = std::make_shared<platform::ui::CollectionView>(bounds(), layout);
  // The order is top, left, bottom, right. In a grid 200 high, 200 - 25.5 - 23.5 = 151 points
  // remain for the rows.
  collectionView_->setContentInset({25.5, 15.5, 23.5, 10.5});
  // The grid starts at its insets: the first sticker sits 15.5 in and 25.5 down.
  collectionView_->setContentOffset({-15.5, -25.5});
  auto weak = platform::weakSelf(this);
  // The datasource asks for its model through this block, so changing stickerElemArr_ shows
  // nothing until refresh is called. The weak pointer avoids a cycle, as the view owns the
  // datasource; once the view is gone the model is empty.
  datasource_ = KWCollElementDatasource::create([weak] {
    KWCollElementDatasource::Model model;
    if (auto self = weak.lock()) model.assign(self->stickerElemArr_.begin(), self->stickerElemArr_.end());
    return model;
  });
  datasource_->setCollectionView(collectionView_);
  datasource_->setAutoDeselect(true);
  datasource_->setCustomPagingEnabled(true);
  addSubview(topBorder_);
  addSubview(collectionView_);
  // Comes after the grid and datasource are in place, because a signal that delivers at once runs
  // buildDatasource and refresh inside this call.
  load();
  configureTheme();
  kwRegisterThemeable(this, platform::sharedSelf(this));
}

void KWStickerKeyboardView::load() {
  // Without the service there is nothing to load and the grid stays empty.
  if (!services_.tvStickerByChannel) return;
  auto weak = platform::weakSelf(this);
  // The subscription stays in loading_, so later lists on the same signal also rebuild the grid,
  // for instance once the viewer has subscribed.
  loading_ = services_.tvStickerByChannel(channelID_)
                 .subscribe(
                     [weak](const KWLiveStickerLists& lists) {
                       if (auto self = weak.lock()) {
                         // The order matters: buildDatasource reads stickerInfo_, and refresh
                         // reads the array that buildDatasource fills.
                         self->stickerInfo_ = lists;
                         self->buildDatasource();
                         self->datasource_->refresh();
                       }
                     },
                     [weak](const rx::Error&) {
                       // The grid stays as it was; the lists load again once
                       // the network is back.
                       auto self = weak.lock();
                       if (!self || !self->services_.networkReachable) return;
                       // take(1) ties one reload to one failure; if that reload fails too, this
                       // handler sets up the next wait.
                       self->retry_ =
                           self->services_.networkReachable().take(1).subscribeNext([weak](const rx::Unit&) {
                             if (auto me = weak.lock()) me->load();
                           });
                     });
}

void KWStickerKeyboardView::buildDatasource() {
  // Cleared before the check, so that missing lists give an empty grid rather than the old
  // elements.
  stickerElemArr_.clear();
  if (!stickerInfo_) return;
  std::weak_ptr<KWStickerKeyboardView> weak = platform::weakSelf(this);
  // The lock flag is copied into the element and read at tap time, so a change of subscription
  // takes effect only when the elements are built anew.
  auto add = [&](const KWLiveSticker& sticker, bool locked) {
    auto element = std::make_shared<KWKeyboardStickerElement>(KWStickerViewModel{sticker, locked});
    // The block works on the element it is given instead of capturing it, and holds the view
    // weakly, since the view owns the elements that own these blocks.
    element->setOnTapBlock([weak](KWCollElement& tapped) {
      auto self = weak.lock();
      auto* item = dynamic_cast<KWKeyboardStickerElement*>(&tapped);
      if (!self || !item) return;
      // A locked sticker only raises the hint; the delegate hears nothing of the tap.
      if (item->stickerModel.isDisable) {
        self->showUnlockStickerView(item->stickerModel.sticker);
        return;
      }
      if (auto d = self->delegate_.lock())
        d->stickerKeyboardViewDidTapSticker(*self, item->stickerModel.sticker);
    });
    stickerElemArr_.push_back(std::move(element));
  };
  // The groups are shown in this order, and only the channel's own stickers depend on the
  // subscription. With channel stickers 1 and 2, available 3 and default 4, a viewer who isn't
  // subscribed gets 1 and 2 locked. A sticker listed in two groups appears twice.
  for (const auto& s : stickerInfo_->channelStickers) add(s, !stickerInfo_->isChannelSubscribed);
  for (const auto& s : stickerInfo_->availableStickers) add(s, false);
  for (const auto& s : stickerInfo_->defaultStickers) add(s, false);
}

void KWStickerKeyboardView::showUnlockStickerView(const KWLiveSticker& sticker) {
  // Drops an earlier hint along with its timer, so the three seconds count from the latest call.
  // With calls at 0 s and 2 s the hint leaves at 5 s; an old timer left running would remove the
  // new hint at 3 s.
  hideUnlockStickerView();
  auto theme = kwThemesOf(this)->app();
  unlockView_ = std::make_shared<platform::ui::View>(bounds());
  unlockView_->setAccessibilityIdentifier("stickerKeyboard.unlock");
  unlockView_->setBackgroundColor(theme->live()->chatUnlockStickerBackgroundColor());
  auto weak = platform::weakSelf(this);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->hideUnlockStickerView();
  });
  unlockView_->addGestureRecognizer(tap);

  const double W = bounds().width(), H = bounds().height();
  // The sticker plays when it is animated.
  auto image = std::make_shared<platform::ui::AnimatedImageView>();
  image->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  // The picture and the label below take no touches, which leaves a tap anywhere on the hint to
  // the recognizer on unlockView_.
  image->setUserInteractionEnabled(false);
  // Centred across: with a width of 375, x is (375 - 64) / 2 = 155.5. The picture ends at 20 + 66
  // = 86 from the top.
  image->setFrame({(W - 64) / 2, 20, 64, 66});
  if (auto url = platform::URL::parse(sticker.imageURL))
    platform::webimage::setImageWithURL(image, url, nullptr);
  unlockView_->addSubview(image);

  // A link that was set wins, then the share URL made from the channel id, and last the bare id,
  // so the phrase has something to name in each case.
  const std::string link = channelLink_                   ? *channelLink_
                           : services_.shareURLForChannel ? services_.shareURLForChannel(channelID_)
                                                          : std::to_string(channelID_);
  auto language = kwLanguageOf(this);
  // With no language at hand the phrase key itself serves as the text.
  const std::string format = language ? language->localizedPhrase("ky_tarpo_unlock_stickers")
                                      : std::string("ky_tarpo_unlock_stickers");
  const std::string text = formatPhrase(format, {PhraseArg(link)});
  platform::ui::TextAttributes lighter;
  lighter.font = theme->live()->chatTextFont();
  lighter.foregroundColor = theme->common()->primaryLighterTextColor();
  platform::ui::AttributedString attributed(text, lighter);
  const auto utf16 = attributed.utf16();
  const auto linkUtf16 = platform::ui::AttributedString(link).utf16();
  // An empty link is left out because find would report a match at 0 for it. If the phrase doesn't
  // contain the link, the whole text keeps the lighter colour.
  if (auto at = utf16.find(linkUtf16); !linkUtf16.empty() && at != std::u16string::npos) {
    platform::ui::TextAttributes primary;
    primary.foregroundColor = theme->common()->primaryTextColor();
    attributed.addAttributes(primary, {static_cast<uint32_t>(at), static_cast<uint32_t>(linkUtf16.size())});
  }
  unlockLabel_ = std::make_shared<platform::ui::Label>();
  unlockLabel_->setNumberOfLines(0);
  unlockLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  unlockLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  unlockLabel_->setUserInteractionEnabled(false);
  unlockLabel_->setAttributedText(attributed);
  // The label starts 11 below the picture, at 97, and keeps 20 free at the bottom. In 375 by 200
  // that gives 255 by 83; the clamps stop a small keyboard from giving negative sizes.
  unlockLabel_->setFrame({60, 20 + 66 + 11, std::max(0.0, W - 120), std::max(0.0, H - 20 - 66 - 11 - 20)});
  unlockView_->addSubview(unlockLabel_);
  addSubview(unlockView_);
  hideUnlockViewTimer_ = platform::RunLoop::main().schedule(
      std::chrono::duration_cast<platform::Duration>(std::chrono::seconds(3)), [weak] {
        if (auto self = weak.lock()) {
          // Zeroed first because this timer has just fired; otherwise hideUnlockStickerView would
          // try to cancel it.
          self->hideUnlockViewTimer_ = 0;
          self->hideUnlockStickerView();
        }
      });
}

// Can be called with no hint showing: the tap, the timer and showUnlockStickerView all use it, and
// each step copes with a zero timer or a null view.
void KWStickerKeyboardView::hideUnlockStickerView() {
  if (hideUnlockViewTimer_) {
    platform::RunLoop::main().cancel(hideUnlockViewTimer_);
    hideUnlockViewTimer_ = 0;
  }
  if (unlockView_) unlockView_->removeFromSuperview();
  unlockView_.reset();
  unlockLabel_.reset();
}

void KWStickerKeyboardView::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  setBackgroundColor(theme->common()->bgColor());
  collectionView_->setBackgroundColor(theme->common()->bgColor());
  topBorder_->setBackgroundColor(theme->common()->cellSeparatorColor());
  // The hint exists only while it is showing, so a theme change recolours its background only
  // then.
  if (unlockView_) unlockView_->setBackgroundColor(theme->live()->chatUnlockStickerBackgroundColor());
}

void KWStickerKeyboardView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double pixel = KWTheme::pixel();
  topBorder_->setFrame({0, 0, b.width(), pixel});
  // The grid starts just under the border line, so the line stays uncovered, and the clamp covers
  // a view with no height yet.
  collectionView_->setFrame({0, pixel, b.width(), std::max(0.0, b.height() - pixel)});
  // The hint covers the full bounds, border included, so while it is up no sticker beneath it can
  // be tapped.
  if (unlockView_) unlockView_->setFrame(b);
}

}  // namespace tolvan
