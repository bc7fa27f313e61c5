/*
 * Turns a list of rich text runs into one attributed string, shows it in a single label, and
 * measures the same runs without a view. Building the string for display also records which ranges
 * can be tapped and starts a load for an emoticon whose URL has no cached picture yet. A finished
 * load rebuilds the string, which then finds the picture in the cache. A failed one puts its run
 * on a retry list, and a one-shot timer works through that list and is armed again while runs
 * remain on it. Measuring builds a string of its own, whose fonts and emoticon sizes must match
 * the drawn one.
 */
#include "ui/screens/KWRichTextView.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextLayoutCache.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/Rx.h"
#include "util/KWTimerSignals.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::TextAttributes;

namespace {

// Bounds that centre an attachment of `size` on the line of `font`.
platform::ui::Rect attachmentBounds(platform::ui::Size size, const platform::ui::Font& font) {
  const auto metrics = platform::ui::TextMeasurer::current().metrics(font);
  // The middle of the text's height, counted up from the baseline. With ascent 12 and descent 4 it
  // is 4, so a picture 20 high starts at 4 - 10 = -6 and ends at 14, two points past the text on
  // either side.
  const double middle = (metrics.ascent - metrics.descent) / 2;
  return {0, middle - size.height / 2, size.width, size.height};
}

AttributedString textRun(const std::string& text, const platform::ui::Font& font,
                         std::optional<platform::ui::Color> color, bool underline) {
  TextAttributes a;
  a.font = font;
  // Measuring passes no colour, and the attribute then stays unset.
  if (color) a.foregroundColor = *color;
  if (underline) a.underline = platform::ui::UnderlineStyle::Single;
  return AttributedString(text, a);
}

}  // namespace

KWRichTextView::KWRichTextView(const platform::ui::Rect& frame) : View(frame) {
  container_ = std::make_shared<platform::ui::Label>();
  container_->setUserInteractionEnabled(true);
  container_->setNumberOfLines(0);
  addSubview(container_);
}

KWRichTextView::~KWRichTextView() {
  // The callbacks hold the view weakly and do nothing once it is gone; disposing ends the waiting
  // timer and the running loads along with it.
  pollTimer_.dispose();
  for (auto& d : loads_) d.dispose();
}

void KWRichTextView::layoutSubviews() {
  View::layoutSubviews();
  const auto& i = configItem_.edgeInsets;
  const auto size = bounds().size;
  // The label's width comes from the view's bounds, not from `maxWidth`, so the owner has to give
  // the view the size that was measured.
  container_->setFrame({i.left, i.top, size.width - i.left - i.right, size.height - i.top - i.bottom});
}

// The settings are stored before the string is built because the build reads them from
// `configItem_`. A retry timer already running is kept: a new run that fails 100 s into its wait
// is tried again 20 s later.
void KWRichTextView::updateElementArray(Elements elements, KWRichTextConfigItem configItem) {
  retryEmoticons_.clear();
  configItem_ = std::move(configItem);
  elemArr_ = std::move(elements);
  container_->setAttributedText(buildAttributedStringFromElements(elemArr_));
  // The view owns the label and the label keeps this handler, so a strong reference here would
  // keep both alive for good.
  auto weak = platform::weakSelf(this);
  container_->setLinkTapHandler([weak](platform::ui::Label&, const platform::ui::Label::Link& link) {
    if (auto self = weak.lock()) self->linkTapped(link.range);
  });
  // New insets move the label even when the view's own size stays the same.
  setNeedsLayout();
}

void KWRichTextView::redrawRichTextView() {
  container_->setAttributedText(buildAttributedStringFromElements(elemArr_));
}

void KWRichTextView::linkTapped(platform::ui::TextRange range) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  for (const auto& t : tappables_) {
    // The range is half open and only the start of the tapped range is compared. A link at 3 with
    // length 14 answers to locations 3 to 16; 17 belongs to the next run.
    if (range.location < t.range.location || range.location >= t.range.location + t.range.length) continue;
    if (auto* link = dynamic_cast<KWRichTextElementLink*>(t.element.get())) {
      // A link without a parsed URL is still drawn and matched, but its tap reports nothing.
      if (link->url) delegate->richTextViewDidTapURL(*this, *link->url);
    } else if (auto* phone = dynamic_cast<KWRichTextElementPhone*>(t.element.get())) {
      delegate->richTextViewDidTapOnPhoneNumber(*this, phone->phoneNumber);
    }
    return;
  }
}

AttributedString KWRichTextView::buildAttributedStringFromElements(const Elements& elements) {
  AttributedString out;
  // Taps are looked up in this list, so it must describe the string the label shows. Calling this
  // overload for a string that isn't put in the label would leave the two out of step.
  tappables_.clear();
  const auto& font = configItem_.textFont;
  for (const auto& element : elements) {
    if (!element) continue;
    // Positions are taken from the attributed string's own length, since `std::string` sizes count
    // bytes and would drift after non-ASCII text.
    const uint32_t start = out.length();
    switch (element->type()) {
      case KWRichTextElementType::Text:
        // The type tag is set by a public constructor and doesn't prove the class, so each case
        // also checks the cast. An empty run adds nothing.
        if (auto* run = dynamic_cast<KWRichTextElementText*>(element.get()); run && !run->text.empty()) {
          out.append(textRun(run->text, font, configItem_.textColor, false));
        }
        break;
      case KWRichTextElementType::ColoredText:
        if (auto* run = dynamic_cast<KWRichTextElementColoredText*>(element.get());
            run && !run->text.empty()) {
          out.append(textRun(run->text, font, run->color, false));
        }
        break;
      case KWRichTextElementType::Link:
        if (auto* run = dynamic_cast<KWRichTextElementLink*>(element.get()); run && !run->text.empty()) {
          auto text = textRun(run->text, font, configItem_.urlColor, true);
          TextAttributes link;
          // Marks the range as a link for the label; the URL handed to the delegate comes from the
          // element instead.
          link.link = run->urlString;
          text.addAttributes(link, {0, text.length()});
          out.append(text);
          tappables_.push_back({{start, out.length() - start}, element});
        }
        break;
      case KWRichTextElementType::Phone:
        if (auto* run = dynamic_cast<KWRichTextElementPhone*>(element.get());
            run && !run->phoneNumber.empty()) {
          auto text = textRun(run->phoneNumber, font, configItem_.urlColor, true);
          TextAttributes link;
          link.link = "tel:" + run->phoneNumber;
          text.addAttributes(link, {0, text.length()});
          out.append(text);
          tappables_.push_back({{start, out.length() - start}, element});
        }
        break;
      case KWRichTextElementType::AttributedText:
        // Appended with its own attributes, without the settings' font and colours. Links inside
        // it aren't recorded as tappable, so a tap there reaches no delegate call.
        if (auto* run = dynamic_cast<KWRichTextElementAttributedText*>(element.get()))
          out.append(run->attributedString);
        break;
      case KWRichTextElementType::Emoticon:
        if (auto run = std::dynamic_pointer_cast<KWRichTextElementEmoticon>(element)) {
          // The size never depends on the loaded picture, so an attachment without an image holds
          // the right space and the text doesn't move when the picture arrives.
          const auto size = run->displaySize(displayDefaultEmoticonSize_);
          std::shared_ptr<platform::ui::Image> image = run->bundledImage;
          if (!image && run->imageURL) {
            image = cachedImageForURL(*platform::webimage::WebImageManager::shared(), run->imageURL);
            if (!image) startLoad(run, false);
          }
          auto attachment =
              std::make_shared<platform::ui::TextAttachment>(image, attachmentBounds(size, font));
          TextAttributes a;
          a.font = font;
          out.append(AttributedString::withAttachment(attachment, a));
        }
        break;
    }
  }
  // Added after the runs so that it covers all of them, attachments included; the measuring
  // overload does the same to keep the sizes equal.
  if (!configItem_.attributes.empty()) out.addAttributes(configItem_.attributes, {0, out.length()});
  return out;
}

// Builds the string for measuring: it touches no view state and leaves out colours, underlines and
// links, which take no room. A change to the text, font or attachment size of a run in the other
// overload has to be made here too.
AttributedString KWRichTextView::buildAttributedStringFromElements(const Elements& elements,
                                                                   bool useDefaultEmoticonSize,
                                                                   const platform::ui::Font& defaultFont,
                                                                   const TextAttributes& attributes) {
  AttributedString out;
  // A run's text, plain in the default font; nothing for an empty one.
  auto plain = [&](const std::string& text) {
    if (!text.empty()) out.append(textRun(text, defaultFont, std::nullopt, false));
  };
  for (const auto& element : elements) {
    if (!element) continue;
    switch (element->type()) {
      case KWRichTextElementType::Text:
        if (auto* run = dynamic_cast<KWRichTextElementText*>(element.get())) plain(run->text);
        break;
      case KWRichTextElementType::ColoredText:
        if (auto* run = dynamic_cast<KWRichTextElementColoredText*>(element.get())) plain(run->text);
        break;
      case KWRichTextElementType::Link:
        if (auto* run = dynamic_cast<KWRichTextElementLink*>(element.get())) plain(run->text);
        break;
      case KWRichTextElementType::Phone:
        if (auto* run = dynamic_cast<KWRichTextElementPhone*>(element.get())) plain(run->phoneNumber);
        break;
      case KWRichTextElementType::AttributedText:
        if (auto* run = dynamic_cast<KWRichTextElementAttributedText*>(element.get()))
          out.append(run->attributedString);
        break;
      case KWRichTextElementType::Emoticon:
        if (auto* run = dynamic_cast<KWRichTextElementEmoticon*>(element.get())) {
          auto attachment = std::make_shared<platform::ui::TextAttachment>(
              nullptr, attachmentBounds(run->displaySize(useDefaultEmoticonSize), defaultFont));
          TextAttributes a;
          a.font = defaultFont;
          out.append(AttributedString::withAttachment(attachment, a));
        }
        break;
    }
  }
  if (!attributes.empty()) out.addAttributes(attributes, {0, out.length()});
  return out;
}

platform::ui::Size KWRichTextView::sizeForItem(const Elements& elements, bool useDefaultEmoticonSize,
                                               const KWRichTextConfigItem& configItem) {
  const auto& i = configItem.edgeInsets;
  auto text = buildAttributedStringFromElements(elements, useDefaultEmoticonSize, configItem.textFont,
                                                configItem.attributes);
  platform::ui::TextContainer container;
  // Insets wider than `maxWidth`, which is 0 by default, give a width of 0 rather than a negative
  // one.
  container.width = std::max(0.0, configItem.maxWidth - i.left - i.right);
  // A list measures a row's text on its sizing cell and again on each cell
  // it shows, at the same width: the shared layouts lay it out once.
  const auto size = platform::ui::TextLayoutCache::shared().layout(text, container)->size();
  return {size.width + i.left + i.right, size.height + i.top + i.bottom};
}

// `fromRetryPass` tells a load started by the timer from one started by a build; only the latter
// puts its run on the retry list when it fails.
void KWRichTextView::startLoad(const std::shared_ptr<KWRichTextElementEmoticon>& run, bool fromRetryPass) {
  if (!run->imageURL) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWRichTextElementEmoticon> weakRun = run;
  // Finished loads drop their handles; the list only keeps live ones.
  std::erase_if(loads_, [](const rx::Subscription& s) { return !s.isActive(); });
  loads_.push_back(imageProducerForURL(platform::webimage::WebImageManager::shared(), *run->imageURL)
                       .start({.value =
                                   [weak, weakRun](const std::shared_ptr<platform::ui::Image>& image) {
                                     auto self = weak.lock();
                                     // An empty image is neither a success nor a failure: nothing
                                     // is redrawn, and a run on the retry list stays there.
                                     if (!self || !image) return;
                                     if (auto r = weakRun.lock()) std::erase(self->retryEmoticons_, r);
                                     self->redrawRichTextView();
                                   },
                               .failed =
                                   [weak, weakRun, fromRetryPass](const platform::Error&) {
                                     auto self = weak.lock();
                                     auto r = weakRun.lock();
                                     if (!self || !r) return;
                                     // A run loaded by the timer came from the retry list and
                                     // leaves it only on success or when new runs are set, so
                                     // there is nothing to add, and the timer callback sees to the
                                     // next pass itself.
                                     if (fromRetryPass) return;
                                     if (std::find(self->retryEmoticons_.begin(), self->retryEmoticons_.end(),
                                                   r) == self->retryEmoticons_.end()) {
                                       self->retryEmoticons_.push_back(r);
                                     }
                                     self->emoticonPolling();
                                   }}));
}

void KWRichTextView::emoticonPolling() {
  if (isPolling_) return;
  isPolling_ = true;
  auto weak = platform::weakSelf(this);
  pollTimer_ = sig_scheduledTimerWithInterval(kRetryInterval, false, false)
                   .take(1)
                   .subscribeNext([weak](const rx::Unit&) {
                     auto self = weak.lock();
                     if (!self) return;
                     // A load that ends at once would erase its run from the list during the loop,
                     // so the loop goes over a copy.
                     const auto snapshot = self->retryEmoticons_;
                     for (const auto& run : snapshot) self->startLoad(run, true);
                     // Cleared before the next call, which would otherwise return at its first
                     // check and end the retries. Runs whose loads are still under way count as
                     // remaining; if they succeed later, the next pass finds the list empty and
                     // stops.
                     self->isPolling_ = false;
                     if (!self->retryEmoticons_.empty()) self->emoticonPolling();
                   });
}

}  // namespace tolvan
