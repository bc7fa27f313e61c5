/*
 * Wraps a platform text view and settles each user edit against static text, tags, attachments and
 * limits. When the platform asks first, `check` builds the resulting text and either refuses it,
 * lets the view make a widened edit itself, or records it in `predictedText_` and lets the
 * platform go on. When the platform reports a change, the real text is compared with
 * `predictedText_`, and a difference goes through `check` as an edit. `state_` is 1 while the view
 * writes text itself, so that callbacks from those writes are not taken for user edits.
 */
#include "ui/views/KWTextView.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Label.h"
#include "platform/ui/TextAttachment.h"
#include "ui/views/KWLayoutManager.h"
#include "ui/views/KWViewAttachment.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Size;
using platform::ui::TextRange;

namespace {

// `range` grown over every attachment character it covers part of; empty
// when it covers none (an insertion point never does).
TextRange rangeOverAttachments(const AttributedString& text, TextRange range) {
  TextRange out{0, 0};
  bool found = false;
  uint32_t from = range.location, to = range.end();
  for (const auto& run : text.runs()) {
    if (!run.attributes->attachment) continue;
    // Both ends are exclusive: an attachment at 5 to 6 is missed by edits of 3 to 5 and 6 to 8 but
    // hit by 4 to 6.
    if (run.range.location >= range.end() || run.range.end() <= range.location) continue;
    found = true;
    from = std::min(from, run.range.location);
    to = std::max(to, run.range.end());
  }
  if (found) out = {from, to - from};
  return out;
}

}  // namespace

KWTextView::KWTextView(KWTextViewOpts opts, double maxHeight)
    : View(platform::ui::Rect{}), opts_(std::move(opts)), maxHeight_(maxHeight) {
  textView_ = std::make_shared<platform::ui::TextView>(platform::ui::Rect{});
  const auto attributes = defaultAttributes();
  if (attributes.foregroundColor) textView_->setTextColor(*attributes.foregroundColor);
  if (attributes.font) textView_->setFont(*attributes.font);
  textView_->setTypingAttributes(attributes);
  const double padding = textView_->lineFragmentPadding();
  // The negative side insets cancel the line fragment padding, so the text lines up with the
  // view's edges.
  textView_->setTextContainerInset({0, -padding, 0, -padding});
  textView_->setScrollEnabled(opts_.scrollEnabled);
  layoutManager_ = std::make_shared<KWLayoutManager>();
  textView_->setLayoutManager(layoutManager_);
  addSubview(textView_);
  placeholder_ = std::make_shared<platform::ui::Label>();
  addSubview(placeholder_);
}

std::shared_ptr<KWTextView> KWTextView::create(KWTextViewOpts opts, double maxHeight) {
  auto view = std::make_shared<KWTextView>(std::move(opts), maxHeight);
  // The view is its own text view's delegate, which needs a shared pointer that already owns it,
  // so the link is made here and not in the constructor.
  view->textView_->setDelegate(std::static_pointer_cast<KWTextView>(view->shared()));
  return view;
}

const AttributedString& KWTextView::attributedText() const {
  return textView_->attributedText();
}
TextRange KWTextView::selectedRange() const {
  return textView_->selectedRange();
}

// The static length is read from the field's current text, not from `text`, so the result is right
// only when both hold the same static text; the checks here compare that first. With 12 static
// bytes, a 30-byte text counts as 18, and a shorter text than the static part gives 0 instead of
// wrapping round.
uint64_t KWTextView::effectiveByteLengthForText(const AttributedString& text) const {
  const uint64_t bytes = text.string().size();
  const uint64_t fixed = kw_staticAttribsByteLength(textView_->attributedText());
  return bytes > fixed ? bytes - fixed : 0;
}

uint64_t KWTextView::effectiveCharLengthForText(const AttributedString& text) const {
  const uint64_t units = text.length();
  const uint64_t fixed = kw_staticAttribsCharLength(textView_->attributedText());
  return units > fixed ? units - fixed : 0;
}

// --- Checks -------------------------------------------------------------------------

bool KWTextView::withinLimits(const AttributedString& next) const {
  if (opts_.maxLengthInBytes && effectiveByteLengthForText(next) > opts_.maxLengthInBytes) return false;
  if (opts_.maxLengthInChars && effectiveCharLengthForText(next) > opts_.maxLengthInChars) return false;
  return true;
}

void KWTextView::refuse(const AttributedString& previous, TextRange range) {
  // A refused change never landed: the previous text comes back with the
  // selection the change was aimed at.
  apply(previous, range.clampedTo(previous.length()));
}

// True means the platform may make the change and `predictedText_` already holds its outcome.
// False means either that the change was refused and `previous` put back, or that
// shouldChangeWithRange has made a widened edit itself; in both cases the platform must not go on.
bool KWTextView::check(TextRange range, const AttributedString& replacement,
                       const AttributedString& previous) {
  const TextRange r = range.clampedTo(previous.length());
  AttributedString next = previous;
  next.replace(r, replacement);
  if (!kw_stringHasEqualStaticComponents(previous, next)) {
    refuse(previous, r);
    return false;
  }
  // Comes before the limit check because a widened edit removes more text than `next` shows, and
  // it is measured on its own result.
  if (!shouldChangeWithRange(r, replacement)) return false;
  if (!withinLimits(next)) {
    refuse(previous, r);
    return false;
  }
  predictedText_ = std::move(next);
  return true;
}

// Returns true only when the edit touches neither a tag nor an attachment. Otherwise the range
// grows to cover them whole: with a tag at 4 to 10, deleting 9 to 10 deletes 4 to 10.
bool KWTextView::shouldChangeWithRange(TextRange range, const AttributedString& replacement) {
  const AttributedString current = textView_->attributedText();
  TextRange whole;
  const bool tag = kw_intersectsWithRange(current, range, kKWTextBinding);
  if (tag) {
    whole = kw_rangeAfterAdjustingForBindings(current, range);
  } else {
    whole = rangeOverAttachments(current, range);
    if (whole.length == 0) return true;
  }
  // The widened edit is still a change of the user's: same static and limit checks.
  AttributedString next = current;
  next.replace(whole, replacement);
  if (!kw_stringHasEqualStaticComponents(current, next) || !withinLimits(next)) {
    refuse(current, range);
    return false;
  }
  if (!tag) {
    // The attachments the edit takes away take their views with them.
    for (const auto& run : current.runs(whole)) {
      auto attachment = std::dynamic_pointer_cast<KWViewAttachment>(run.attributes->attachment);
      if (attachment && attachment->view()) attachment->view()->removeFromSuperview();
    }
  }
  // The widened edit is made here, so the false below keeps the platform from making the narrow
  // one on top of it.
  replaceTextViewRange(whole, replacement);
  return false;
}

void KWTextView::replaceTextViewRange(TextRange range, const AttributedString& text) {
  AttributedString next = textView_->attributedText();
  const TextRange r = range.clampedTo(next.length());
  next.replace(r, text);
  apply(next, TextRange{r.location + text.length(), 0});
}

// `predictedText_` is set before the text goes in, so the textViewDidChange call finds no
// difference and starts no second check. That call is still needed to update the placeholder and
// tell the delegate.
void KWTextView::apply(const AttributedString& text, std::optional<TextRange> selection) {
  state_ = 1;
  previousSelectedRange_ = textView_->selectedRange();
  predictedText_ = text;
  textView_->setAttributedText(text);
  if (selection) textView_->setSelectedRange(*selection);
  textViewDidChange(*textView_);
  state_ = 0;
}

void KWTextView::editStorage(const AttributedString& text, TextRange selection) {
  state_ = 1;
  predictedText_ = text;
  textView_->setAttributedText(text);
  textView_->setSelectedRange(selection.clampedTo(text.length()));
  // Done here because textViewDidChange, which otherwise keeps the placeholder in step, is not
  // called on this path.
  placeholder_->setHidden(text.length() > 0);
  state_ = 0;
}

// --- View attachments ------------------------------------------------------------------

void KWTextView::padAttributedText(AttributedString& text,
                                   const std::shared_ptr<platform::ui::TextAttachment>& attachment,
                                   std::string_view pad) const {
  const auto attributes = defaultAttributes();
  text.append(AttributedString(pad, attributes));
  text.append(AttributedString::withAttachment(attachment, attributes));
  text.append(AttributedString(pad, attributes));
}

bool KWTextView::insertViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment) {
  if (!attachment) return false;
  AttributedString padded;
  padAttributedText(padded, attachment, "\n");
  const AttributedString current = textView_->attributedText();
  AttributedString next = current;
  const TextRange at = textView_->selectedRange().clampedTo(next.length());
  next.replace(at, padded);
  // Tested before the attachment is registered or its view added, so a false return has nothing to
  // undo.
  if (!kw_stringHasEqualStaticComponents(current, next) || !withinLimits(next)) return false;
  attachments_.insert(attachment);
  if (attachment->view()) {
    // Shown once the layout manager has placed it.
    attachment->view()->setHidden(true);
    textView_->addSubview(attachment->view());
  }
  editStorage(next, {at.location + padded.length(), 0});
  return true;
}

void KWTextView::addViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment) {
  // The set's insert reports whether the attachment is new, so adding one that is already held
  // does nothing.
  if (!attachment || !attachments_.insert(attachment).second || !attachment->view()) return;
  attachment->view()->setHidden(true);
  textView_->addSubview(attachment->view());
}

void KWTextView::removeViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment) {
  if (!attachment) return;
  attachments_.erase(attachment);
  AttributedString next = textView_->attributedText();
  const TextRange r = kw_rangeOfAttachment(next, attachment);
  if (r.location == TextRange::kNotFound) return;
  if (attachment->view()) attachment->view()->removeFromSuperview();
  TextRange selection = textView_->selectedRange();
  // Keeps the selection on the same text: with the attachment at 5 to 6, a caret at 9 moves to 8.
  // A selection that starts before the attachment keeps its range, and editStorage clamps it to
  // the shorter text.
  if (selection.location >= r.end()) {
    selection.location -= r.length;
  } else if (selection.location > r.location) {
    selection = {r.location, 0};
  }
  next.deleteRange(r);
  editStorage(next, selection);
}

void KWTextView::clearAttachements() {
  for (const auto& attachment : attachments_) {
    if (attachment->view()) attachment->view()->removeFromSuperview();
  }
  attachments_.clear();
}

void KWTextView::moveCursorToEndOfAttachment(const std::shared_ptr<KWViewAttachment>& attachment) {
  const TextRange r = kw_rangeOfAttachment(textView_->attributedText(), attachment);
  if (r.location == TextRange::kNotFound) return;
  // The extra 1 steps over the line feed that follows; the clamp covers an attachment that ends
  // the text.
  textView_->setSelectedRange(TextRange{r.end() + 1, 0}.clampedTo(textView_->attributedText().length()));
}

// --- Platform text view ------------------------------------------------------------------

void KWTextView::textViewDidBeginEditing(platform::ui::TextView&) {
  if (auto d = delegate_.lock()) d->textViewDidBeginEditing(*this);
}

bool KWTextView::shouldChangeTextInRange(platform::ui::TextView& v, TextRange range,
                                         const std::string& replacement) {
  // Reset before each change, since text typed next to a tag or static run could otherwise take on
  // that run's attributes.
  v.setTypingAttributes(defaultAttributes());
  // Text under composition is provisional, so it passes unchecked; textViewDidChange also stops
  // early for it, and the check runs once the marked range is gone.
  if (v.markedTextRange()) return true;
  if (state_ == 1) return false;
  // A copy: refusing puts this text back into the storage it comes from.
  const AttributedString previous = v.attributedText();
  return check(range, AttributedString(replacement, defaultAttributes()), previous);
}

void KWTextView::textViewDidChange(platform::ui::TextView& v) {
  placeholder_->setHidden(v.attributedText().length() > 0);
  auto d = delegate_.lock();
  if (d) d->textViewDidChangeContentWithPrediction(*this);
  if (v.markedTextRange()) return;
  const auto& a = v.attributedText().utf16();
  const auto& b = predictedText_.utf16();
  // Stripping the common start and end recovers the edit. With "abcd" expected and "abXd" found, p
  // is 2 and s is 1, so range 2 to 3 of the expected text was replaced by "X".
  if (a != b) {
    size_t p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
    // The suffix may not run into the prefix, or repeated characters would count twice: from "aa"
    // to "aaa", p is 2 and s stays 0, giving one inserted "a".
    size_t s = 0;
    while (a.size() - s > p && b.size() - s > p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
    const TextRange range{static_cast<uint32_t>(p), static_cast<uint32_t>(b.size() - p - s)};
    auto inserted = AttributedString::fromUtf16(a.substr(p, a.size() - p - s), defaultAttributes());
    // A copy, because check and the calls under it assign `predictedText_` while still holding
    // this argument by reference.
    const AttributedString previous = predictedText_;
    check(range, inserted, previous);
  }
  if (d) d->textViewDidChangeText(*this);
  // requiredSize also switches scrolling on or off, so this does more than compare heights.
  if (d && requiredSize().height != bounds().height()) d->textViewRequireFrameChange(*this);
}

void KWTextView::textViewDidChangeSelection(platform::ui::TextView& v) {
  // A composition that ends reports only the moved selection: its text is
  // settled (and checked) here.
  if (state_ == 0 && !v.markedTextRange() && v.attributedText().utf16() != predictedText_.utf16()) {
    textViewDidChange(v);
    return;
  }
  const TextRange selected = v.selectedRange();
  if (!kw_intersectsWithRange(v.attributedText(), selected, kKWTextBinding)) return;
  const TextRange whole = kw_rangeAfterAdjustingForBindings(v.attributedText(), selected);
  // Set only when the range differs, so a selection callback caused by this call finds the tag
  // already covered and stops.
  if (whole.location != selected.location || whole.length != selected.length) v.setSelectedRange(whole);
}

// --- Whole text, size and responder -----------------------------------------------------------

void KWTextView::setAttributedText(const AttributedString& text, TextRange selected, bool reset) {
  // With reset no check runs, so the new text may bring different static text or exceed the
  // limits. Without it, a passing check only records the expected text, and apply below writes it.
  if (!reset) {
    const AttributedString previous = textView_->attributedText();
    if (!check({0, previous.length()}, text, previous)) return;
  }
  apply(text, selected.clampedTo(text.length()));
}

void KWTextView::setPlaceholderText(const AttributedString& text) {
  placeholderText_ = text;
  placeholder_->setAttributedText(text);
  setNeedsLayout();
}

// Measures at `width_`, which is 0 until updateRequiredWidth is called. With a maximum of 100, a
// need of 140 gives 100 and scrolling if the options allow it; a need of 80 gives 80 with
// scrolling off.
Size KWTextView::requiredSize() {
  const double h = textView_->sizeThatFits({width_, std::numeric_limits<double>::max()}).height;
  if (h > maxHeight_) {
    if (!textView_->isScrollEnabled()) textView_->setScrollEnabled(opts_.scrollEnabled);
  } else {
    textView_->setScrollEnabled(false);
  }
  return {width_, std::min(h, maxHeight_)};
}

// The inner text view is what takes the input, so its answer is returned, and isFirstResponder
// asks it too.
bool KWTextView::becomeFirstResponder() {
  View::becomeFirstResponder();
  return textView_->becomeFirstResponder();
}

bool KWTextView::resignFirstResponder() {
  View::resignFirstResponder();
  return textView_->resignFirstResponder();
}

bool KWTextView::isFirstResponder() const {
  return textView_->isFirstResponder();
}

Size KWTextView::sizeThatFits(Size size) const {
  return textView_->sizeThatFits(size);
}

void KWTextView::layoutSubviews() {
  View::layoutSubviews();
  textView_->setFrame(bounds());
  // The placeholder takes its fitting size from the top left corner, cut to the bounds so that it
  // never extends past the field.
  const Size fit = placeholder_->sizeThatFits(bounds().size);
  placeholder_->setFrame(
      {0, 0, std::min(fit.width, bounds().width()), std::min(fit.height, bounds().height())});
}

}  // namespace tolvan
