/*
 * Shows a share item and takes the comment to go with it, using one set of subviews for two
 * layouts. The item's type decides which subviews are visible, what fills them and which
 * constraints hold. A link is filled in two steps, first with its address and later, through a
 * completion that may arrive after the view has gone, with the page's preview. Constraints are
 * rebuilt whenever the width or the item changes, and the picture layout also depends on the image
 * already in place.
 */
#include "sharing/screens/KWGameShareConfirmView.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/KWGameShareItem.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "chat/RZWebInfoExtractionService.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWBorderedTextView.h"
#include "ui/views/KWGeometry.h"
#include "util/KWLog.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

std::shared_ptr<KWGameShareConfirmView> KWGameShareConfirmView::create(const platform::ui::Rect& frame) {
  return std::make_shared<KWGameShareConfirmView>(frame);
}

KWGameShareConfirmView::KWGameShareConfirmView(const platform::ui::Rect& frame)
    : View(frame),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      titleDivider_(std::make_shared<platform::ui::View>()),
      detailView_(std::make_shared<platform::ui::View>()),
      gameThumb_(std::make_shared<platform::ui::ImageView>()),
      detailLabel_(std::make_shared<platform::ui::Label>()),
      textView_(KWBorderedTextView::create({}, kwPhraseOf(this, "ky_textview_hint"))) {
  const auto& theme = *kwAppThemeOf(this);
  const auto& popover = *theme.popover();
  titleLabel_->setTextColor(popover.primaryTextColor());
  titleLabel_->setFont(KWTheme::boldFontOfSize(15));
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleDivider_->setBackgroundColor(popover.cellSeparatorColor());
  gameThumb_->layer()->setBorderWidth(KWTheme::pixel());
  gameThumb_->layer()->setBorderColor(popover.separatorColor());
  gameThumb_->layer()->setCornerRadius(3);
  gameThumb_->setClipsToBounds(true);
  gameThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // Stays for an item whose type is none of the three that setShareItem fills in.
  gameThumb_->setImage(theme.chatMessage()->imgShareTolvanDefault());
  detailLabel_->setFont(KWTheme::fontOfSize(14));
  detailLabel_->setTextColor(popover.primaryLighterTextColor());
  detailLabel_->setNumberOfLines(0);
  textView_->setPlaceholderFont(KWTheme::fontOfSize(13));
  textView_->setFont(KWTheme::fontOfSize(14));
  textView_->layer()->setBorderColor(popover.separatorColor());
  addSubview(titleLabel_);
  addSubview(titleDivider_);
  addSubview(detailView_);
  detailView_->addSubview(gameThumb_);
  detailView_->addSubview(detailLabel_);
  detailView_->addSubview(textView_);
}

// Before an item is set this only stores the width, because configureConstraints returns at once
// without one.
void KWGameShareConfirmView::setDesiredWidth(double width) {
  desiredWidth_ = width;
  configureConstraints();
}

// The attributes are read back from the label, so its font and colour must be set before the first
// call, as the constructor does. With lines at least 21 points high, the 68-point label has room
// for three (63), and a fourth would need 84; longer text ends in an ellipsis.
void KWGameShareConfirmView::setDetailText(const std::string& text) {
  platform::ui::TextAttributes attributes;
  attributes.font = detailLabel_->font();
  attributes.foregroundColor = detailLabel_->textColor();
  platform::ui::ParagraphStyle paragraph;
  paragraph.lineBreakMode = platform::ui::LineBreakMode::TruncateTail;
  paragraph.minimumLineHeight = 21;
  attributes.paragraphStyle = paragraph;
  detailLabel_->setAttributedText(platform::ui::AttributedString(text, attributes));
}

std::string KWGameShareConfirmView::enteredText() const {
  return textView_->text();
}

void KWGameShareConfirmView::setShareItem(std::shared_ptr<KWGameShareItem> item) {
  shareItem_ = std::move(item);
  // A null item is stored, but the previous content and constraints stay as they were.
  if (!shareItem_) return;
  const bool picture = shareItem_->type == KWGameShareItem::Image;
  // Written for both outcomes, not just for pictures, so that a card or link set after a picture
  // gets its texts back.
  titleLabel_->setHidden(picture);
  titleDivider_->setHidden(picture);
  detailLabel_->setHidden(picture);
  switch (shareItem_->type) {
    case KWGameShareItem::Formatted:
      titleLabel_->setText(shareItem_->title);
      setDetailText(shareItem_->detail);
      gameThumb_->setImage(shareItem_->thumbnail);
      break;
    case KWGameShareItem::Image:
      gameThumb_->setImage(shareItem_->image);
      break;
    case KWGameShareItem::URL:
      fillLink();
      break;
    default:
      break;
  }
  // Must follow the switch: the picture layout takes its size from the image just put into
  // gameThumb_.
  configureConstraints();
  setNeedsLayout();
}

void KWGameShareConfirmView::showPreview(const RZWebInfoExtractionItem& info) {
  titleLabel_->setText(info.title.value_or(""));
  const std::string content = info.content.value_or("");
  // A page that offers no text keeps its address as the detail, whereas a missing title simply
  // leaves the title empty.
  setDetailText(content.empty() ? shareItem_->shareURL : content);
  std::optional<platform::URL> image =
      info.imageUrlString ? platform::URL::parse(*info.imageUrlString) : std::nullopt;
  kw_setImageWithURLPlaceholderImageCompleted(gameThumb_, image,
                                              kwAppThemeOf(this)->chatMessage()->imgShareLinkLoading(), {});
}

void KWGameShareConfirmView::fillLink() {
  // Set before the early returns, so the loading picture is what remains when there is no address
  // or the fetch fails.
  gameThumb_->setImage(kwAppThemeOf(this)->chatMessage()->imgShareLinkLoading());
  // An item that was previewed before, perhaps in an earlier alert, is shown at once and starts no
  // fetch.
  if (shareItem_->fetchedInfo) {
    showPreview(*shareItem_->fetchedInfo);
    return;
  }
  // Without an address there is nothing to show or to fetch.
  if (shareItem_->shareURL.empty()) {
    setDetailText("");
    return;
  }
  // The address fills the space while the fetch runs, and remains if it fails.
  setDetailText(shareItem_->shareURL);
  auto weak = platform::weakSelf(this);
  // The completion can outlast both the view and the item, and holding them weakly keeps a slow
  // fetch from prolonging either one's life.
  std::weak_ptr<KWGameShareItem> weakItem = shareItem_;
  auto done = [weak, weakItem](const std::shared_ptr<RZWebInfoExtractionItem>& info,
                               const std::optional<platform::Error>& error) {
    if (!info) {
      KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWGameShareConfirmView"), "setShareItem", KWLogLevelError,
                           "Link preview failed: %@", error.value_or(platform::Error()));
      // Nothing is stored on failure, so setting the same item again starts a new fetch.
      return;
    }
    // The preview stays with the item, also when the alert has gone.
    if (auto item = weakItem.lock()) item->fetchedInfo = info;
    auto self = weak.lock();
    // Another item may have been set while this fetch ran, and its content must not be overwritten
    // by the older answer.
    if (!self || self->shareItem_ != weakItem.lock()) return;
    self->showPreview(*info);
    // The constraints need no rebuilding here, since a link's thumbnail and detail are 68 points
    // high whatever they contain.
    self->setNeedsLayout();
  };
  if (linkPreview_)
    linkPreview_(shareItem_->shareURL, std::move(done));
  else
    RZWebInfoExtractionService::sharedInstance().extractWebInfoForURL(shareItem_->shareURL, std::move(done));
}

// Safe to repeat only because it remakes constraints instead of adding to them; plain additions
// would pile up and conflict after a change of width or item. An item of some other type gets no
// constraints from here.
void KWGameShareConfirmView::configureConstraints() {
  if (!shareItem_) return;
  View* self = this;
  const double pixel = KWTheme::pixel();
  const double width = desiredWidth_;
  // Only the width is fixed on the view itself, and the height follows from the chain of subviews:
  // 50 for the title, one pixel for the divider, then 20 + 68 + 20 + 40 + 20, or 218 points plus
  // the pixel. Breaking any link in the chain leaves the height undefined.
  if (shareItem_->type == KWGameShareItem::Formatted || shareItem_->type == KWGameShareItem::URL) {
    remakeConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
    titleLabel_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().leading().trailing().equalTo(self);
      make.height().equalTo(kTitleHeight);
    });
    titleDivider_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(titleLabel_).bottom());
      make.leading().trailing().equalTo(self);
      make.height().equalTo(pixel);
    });
    detailView_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(titleDivider_).bottom()).offset(20);
      make.leading().trailing().bottom().equalTo(self);
    });
    gameThumb_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().leading().equalTo(detailView_);
      make.width().equalTo(kThumbSide);
      make.height().equalTo(kThumbSide);
    });
    // The detail takes what the thumbnail and the gap leave: of a width of 270, that is 270 - 68 -
    // 20 = 182.
    detailLabel_->remakeConstraints([&](ConstraintMaker& make) {
      make.leading().equalTo(anchors(gameThumb_).trailing()).offset(20);
      make.top().equalTo(anchors(gameThumb_).top());
      make.trailing().equalTo(anchors(detailView_).trailing());
      make.height().equalTo(anchors(gameThumb_).height());
    });
    textView_->remakeConstraints([&](ConstraintMaker& make) {
      make.height().equalTo(kTextBoxHeight);
      make.leading().trailing().equalTo(detailView_);
      make.bottom().equalTo(anchors(detailView_).bottom()).offset(-20);
      // The two required minimums keep the box clear of both neighbours, and the two low-priority
      // equalities pull it up against the stricter one. With both bottoms at 68 the minimums are
      // 78 and 88, so the box starts at 88 and the equality asking for 78 gives way.
      make.top().greaterThanOrEqualTo(anchors(detailLabel_).bottom()).offset(10);
      make.top().greaterThanOrEqualTo(anchors(gameThumb_).bottom()).offset(20);
      make.top().equalTo(anchors(detailLabel_).bottom()).offset(10).priorityLow();
      make.top().equalTo(anchors(gameThumb_).bottom()).offset(20).priorityLow();
    });
  } else if (shareItem_->type == KWGameShareItem::Image) {
    remakeConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
    detailView_->remakeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // The limits depend on the width, so a new width has to come through here again: 270 allows
    // 230 by 174. Without an image the size is zero, and the comment box moves up to 40 points
    // from the top.
    const auto image = gameThumb_->image();
    const platform::ui::Size shown =
        image ? sizeFromSizeConstrained(image->size(), {width - 40, kImageMaxHeight})
              : platform::ui::Size{0, 0};
    // The height again follows from the chain: a picture shown 100 points high gives 20 + 100 + 20
    // + 40 + 20 = 200.
    gameThumb_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(detailView_).top()).offset(20);
      make.centerX().equalTo(detailView_);
      make.width().equalTo(shown.width);
      make.height().equalTo(shown.height);
    });
    textView_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(gameThumb_).bottom()).offset(20);
      make.leading().trailing().equalTo(detailView_);
      make.height().equalTo(kTextBoxHeight);
      make.bottom().equalTo(anchors(detailView_).bottom()).offset(-20);
    });
  }
}

}  // namespace tolvan
