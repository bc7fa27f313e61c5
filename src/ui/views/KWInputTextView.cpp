/*
 * Routes editing between the platform's text view, the toolbar delegate and a temporary override
 * responder. Both are held weakly and locked at each use, so when the delegate is gone the
 * platform's behaviour returns. Height requests go out through the delegate, which does the
 * resizing.
 */
#include "ui/views/KWInputTextView.h"

#include <algorithm>

namespace tolvan {

platform::ui::Responder* KWInputTextView::nextResponder() const {
  if (auto r = override_.lock()) return r.get();
  return TextView::nextResponder();
}

bool KWInputTextView::canPerformAction(std::string_view action) const {
  // This comes before the owner checks, so a live override turns off even the actions the owner
  // would allow.
  if (!override_.expired()) return false;
  auto owner = toolBarDelegate();
  if (!owner) return TextView::canPerformAction(action);
  if (action == "cut:" || action == "copy:") return selectedRange().length > 0;
  if (action == "paste:" && owner->inputTextViewCanPaste(*this)) return true;
  return TextView::canPerformAction(action);
}

bool KWInputTextView::canPasteFromPasteboard() const {
  auto owner = toolBarDelegate();
  return (owner && owner->inputTextViewCanPaste(*this)) || TextView::canPasteFromPasteboard();
}

void KWInputTextView::setToolBarDelegate(std::weak_ptr<KWInputTextViewDelegate> d) {
  toolBarDelegate_ = d;
  setDelegate(std::weak_ptr<platform::ui::TextViewDelegate>(d.lock()));
}

platform::ui::Size KWInputTextView::requiredSize() {
  const double measured = sizeThatFits({width_, 0}).height;
  // Measuring also switches scrolling, so checkRequiredHeight has this effect too. With a maximum
  // of 100, a text of 130 gives 100 and scrolls; one of exactly 100 does not.
  setScrollEnabled(measured > maxHeight_);
  return {width_, std::min(measured, maxHeight_)};
}

void KWInputTextView::checkRequiredHeight() {
  if (requiredSize().height == frame().height()) return;
  if (auto d = toolBarDelegate()) d->inputTextViewRequireFrameChange(*this);
}

void KWInputTextView::copySelectionToPasteboard() {
  if (auto d = toolBarDelegate()) d->inputTextViewDidCopyCutSelection(*this);
}

void KWInputTextView::copy() {
  if (!toolBarDelegate()) return TextView::copy();
  copySelectionToPasteboard();
}

void KWInputTextView::cut() {
  auto d = toolBarDelegate();
  if (!d) return TextView::cut();
  const auto range = selectedRange();
  if (range.length == 0) return;
  // The copy must come before the deletion, while the selection still covers the text. Cutting {2,
  // 3} from "abcdefg" then leaves "abfg" with the caret at 2.
  copySelectionToPasteboard();
  auto text = attributedText();
  text.deleteRange(range);
  setAttributedText(text);
  setSelectedRange({range.location, 0});
  d->textViewDidChange(*this);
}

void KWInputTextView::paste() {
  auto d = toolBarDelegate();
  if (!d) return TextView::paste();
  d->inputTextViewDidPaste(*this);
  d->textViewDidChange(*this);
}

}  // namespace tolvan
