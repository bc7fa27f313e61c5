/*
 * Shows a hint label over a text view and hides it as soon as there is text. The view serves as
 * its own text delegate: it receives the editing events, passes them to the weakly held
 * kwDelegate_, and uses the change event to update the hint. Use create to build it, because the
 * constructor alone does not set that delegate. Outside observers belong in setKwDelegate;
 * replacing the view's own delegate would cut off both the forwarding and the hint's updates while
 * typing.
 */
#include "ui/views/KWPlaceholderTextView.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace tolvan {

std::shared_ptr<KWPlaceholderTextView> KWPlaceholderTextView::create(const platform::ui::Rect& frame,
                                                                     const std::string& placeholderText) {
  auto view = std::make_shared<KWPlaceholderTextView>(frame, placeholderText);
  // Done here and not in the constructor, as no shared_ptr owns the object until construction has
  // finished.
  view->setDelegate(std::static_pointer_cast<KWPlaceholderTextView>(view->shared()));
  return view;
}

KWPlaceholderTextView::KWPlaceholderTextView(const platform::ui::Rect& frame,
                                             const std::string& placeholderText)
    : TextView(frame) {
  placeholder_ = std::make_shared<platform::ui::Label>();
  placeholder_->setText(placeholderText);
  // Zero lifts the line limit, so a long hint wraps.
  placeholder_->setNumberOfLines(0);
  addSubview(placeholder_);
  updatePlaceholderVisibility();
}

std::string KWPlaceholderTextView::placeholderText() const {
  return placeholder_->text();
}

void KWPlaceholderTextView::setPlaceholderText(const std::string& text) {
  placeholder_->setText(text);
  // Another text may need another height, which layoutSubviews measures.
  setNeedsLayout();
}

void KWPlaceholderTextView::setPlaceholderFont(const platform::ui::Font& font) {
  placeholder_->setFont(font);
}
void KWPlaceholderTextView::setPlaceholderTextColor(const platform::ui::Color& color) {
  placeholder_->setTextColor(color);
}
void KWPlaceholderTextView::setPlaceholderBackgroundColor(const platform::ui::Color& color) {
  placeholder_->setBackgroundColor(color);
}

void KWPlaceholderTextView::setTextContainerInset(const platform::ui::EdgeInsets& insets) {
  TextView::setTextContainerInset(insets);
  // The bottom stays 0 because the hint's height comes from its text, not from the space left
  // over.
  hintInsets_ = {insets.top, insets.left, 0, insets.right};
  setNeedsLayout();
}

void KWPlaceholderTextView::setText(std::string_view text) {
  TextView::setText(text);
  // Must follow the base call, since visibility is decided from the stored text.
  updatePlaceholderVisibility();
}

void KWPlaceholderTextView::layoutSubviews() {
  TextView::layoutSubviews();
  // Pinned to the view's visible top, not to the scrolled content.
  const auto b = bounds();
  const double width = std::max(0.0, b.width() - hintInsets_.left - hintInsets_.right);
  // The huge height leaves the measurement bounded by width alone.
  const auto size = placeholder_->sizeThatFits({width, 1e9});
  // A scroll view's bounds origin moves with its content offset. Scrolled down by 40 with a top
  // inset of 7, the hint goes to y 47, still 7 points below the visible top.
  placeholder_->setFrame({b.x() + hintInsets_.left, b.y() + hintInsets_.top, width, size.height});
}

void KWPlaceholderTextView::updatePlaceholderVisibility() {
  placeholder_->setHidden(!text().empty());
}

void KWPlaceholderTextView::contentOffsetDidChange() {
  TextView::contentOffsetDidChange();
  // The test for a non-zero offset also ends the cycle: once reset to zero, a further call sets
  // nothing.
  if (keepZeroContentOffset_ && (contentOffset().x != 0 || contentOffset().y != 0)) setContentOffset({0, 0});
}

bool KWPlaceholderTextView::textViewShouldBeginEditing(platform::ui::TextView& tv) {
  auto d = kwDelegate_.lock();
  // With no second delegate, or one that has been destroyed, editing is allowed; the other two
  // yes-or-no questions below default the same way.
  return d ? d->textViewShouldBeginEditing(tv) : true;
}

void KWPlaceholderTextView::textViewDidBeginEditing(platform::ui::TextView& tv) {
  if (auto d = kwDelegate_.lock()) d->textViewDidBeginEditing(tv);
}

bool KWPlaceholderTextView::textViewShouldEndEditing(platform::ui::TextView& tv) {
  auto d = kwDelegate_.lock();
  return d ? d->textViewShouldEndEditing(tv) : true;
}

void KWPlaceholderTextView::textViewDidEndEditing(platform::ui::TextView& tv) {
  if (auto d = kwDelegate_.lock()) d->textViewDidEndEditing(tv);
}

bool KWPlaceholderTextView::shouldChangeTextInRange(platform::ui::TextView& tv, platform::ui::TextRange range,
                                                    const std::string& replacement) {
  auto d = kwDelegate_.lock();
  return d ? d->shouldChangeTextInRange(tv, range, replacement) : true;
}

void KWPlaceholderTextView::textViewDidChange(platform::ui::TextView& tv) {
  if (auto d = kwDelegate_.lock()) d->textViewDidChange(tv);
  // Runs after the second delegate, which may itself have changed the text, so the hint matches
  // the final content.
  updatePlaceholderVisibility();
}

void KWPlaceholderTextView::textViewDidChangeSelection(platform::ui::TextView& tv) {
  if (auto d = kwDelegate_.lock()) d->textViewDidChangeSelection(tv);
}

}  // namespace tolvan
