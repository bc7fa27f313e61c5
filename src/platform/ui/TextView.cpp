/*
 * Shows and edits multi-line text by pairing an editor, which holds the text and selection, with a
 * label that displays it. Setters for text and look go through refresh(), which copies the state
 * to the label and asks for layout; layoutSubviews() then places the label and sets the content
 * size from the text's height. Key input and edit actions go to the editor, whose owner callbacks
 * ask the delegate, refresh the label and post the change. A separate editing flag spans the time
 * between gaining and giving up first responder, and decides when the input view is put up and
 * taken down.
 */
#include "platform/ui/TextView.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextEditMenu.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"

namespace platform::ui {

TextView::TextView() {
  setup();
}
TextView::TextView(const Rect& frame) : ScrollView(frame) {
  setup();
}
TextView::~TextView() = default;

void TextView::setup() {
  setBackgroundColor(Color::whiteColor());
  label_ = std::make_shared<Label>();
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(LineBreakMode::WordWrap);
  // Touches on the text should land on this view, which carries the tap and long-press
  // recognizers.
  label_->setUserInteractionEnabled(false);
  addSubview(label_);
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addAction([this](GestureRecognizer&) {
    if (editable_) becomeFirstResponder();
  });
  addGestureRecognizer(tap);
  auto press = std::make_shared<LongPressGestureRecognizer>();
  press->addAction([this](GestureRecognizer& g) {
    if (g.state() == GestureRecognizer::State::Began) showEditMenu();
  });
  addGestureRecognizer(press);
  refresh();
}

// The same object also serves as the scroll delegate, so the base class is given it too. An
// expired pointer locks to null and leaves the base without a delegate.
void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
  delegate_ = d;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

void TextView::setText(std::string_view text) {
  editor_.setText(text);
  refresh();
}

void TextView::setAttributedText(const AttributedString& text) {
  editor_.setAttributedText(text);
  refresh();
}

void TextView::setFont(const Font& f) {
  font_ = f;
  refresh();
}

void TextView::setTextColor(const Color& c) {
  textColor_ = c;
  refresh();
}

void TextView::setTextAlignment(TextAlignment a) {
  alignment_ = a;
  refresh();
}

// The flag changes before focus is given up, so even if the delegate refuses to end editing,
// insertText() and deleteBackward() already turn input away.
void TextView::setEditable(bool e) {
  editable_ = e;
  if (!e && isFirstResponder()) resignFirstResponder();
}

void TextView::setTextContainerInset(const EdgeInsets& i) {
  containerInset_ = i;
  refresh();
}

void TextView::refresh() {
  // The view's font and colour first, so that they fill in what the runs
  // leave open and never paint over a run's own (a tag's colour).
  label_->setFont(font_);
  label_->setTextColor(textColor_);
  label_->setTextAlignment(alignment_);
  label_->setAttributedText(editor_.storage());
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// The label must already hold the current text and font, so refresh() comes before this. With the
// default insets and padding a view 200 wide leaves 190 for text. Empty text still takes one line:
// at 12 points that is ceil(14.4) = 15, and the insets of 8 above and below make 31.
double TextView::textHeightForWidth(double width) const {
  double w = std::max(1.0, width - containerInset_.left - containerInset_.right - 2 * lineFragmentPadding());
  double h = editor_.length() == 0 ? std::ceil(font_.size() * 1.2) : label_->sizeThatFits({w, 0}).height;
  return h + containerInset_.top + containerInset_.bottom;
}

// The offered height is ignored; a width of zero or less means the view's present width.
Size TextView::sizeThatFits(Size size) const {
  double w = size.width > 0 ? size.width : bounds().width();
  return {w, textHeightForWidth(w)};
}

Size TextView::intrinsicContentSize() const {
  // Without scrolling the view is as tall as its text.
  if (isScrollEnabled()) return {kNoIntrinsicMetric, kNoIntrinsicMetric};
  return {kNoIntrinsicMetric, textHeightForWidth(bounds().width())};
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  Rect b = bounds();
  double x = containerInset_.left + lineFragmentPadding();
  double w = std::max(0.0, b.width() - x - containerInset_.right - lineFragmentPadding());
  double h = textHeightForWidth(b.width());
  label_->setFrame({x, containerInset_.top, w, h - containerInset_.top - containerInset_.bottom});
  // The content is exactly as wide as the view, so long text adds height and not width.
  setContentSize({b.width(), h});
  if (layoutManager_) {
    // The text origin is relative to the label, so the label's own position is added to reach this
    // view's content coordinates.
    const Point o = label_->textOrigin();
    const Rect f = label_->frame();
    layoutManager_->drawGlyphs(editor_.storage(), label_->currentLayout(), {f.x() + o.x, f.y() + o.y});
  }
}

void TextView::setLayoutManager(std::shared_ptr<LayoutManager> manager) {
  layoutManager_ = std::move(manager);
  setNeedsLayout();
}

Rect TextView::caretRectForPosition(size_t position) {
  // The label's width is read below and has to match the current bounds first.
  layoutIfNeeded();
  // Lines are measured from the text before the position.
  auto prefix = editor_.storage().substring(
      TextRange{0, static_cast<uint32_t>(std::min<size_t>(position, editor_.length()))});
  Label measure;
  measure.setAttributedText(prefix);
  measure.setFont(font_);
  measure.setNumberOfLines(0);
  const double w = label_->bounds().width();
  const double line = std::ceil(font_.size() * 1.2);
  // The height of the text up to the position gives the bottom of the caret's line. With default
  // settings and position 0 the line is 15 high, so bottom is 8 + 15 = 23 and the caret starts at
  // y = 8.
  const double bottom = containerInset_.top + (prefix.empty() ? line : measure.sizeThatFits({w, 0}).height);
  return {containerInset_.left + lineFragmentPadding(), bottom - line, 2, line};
}

// Follows the end of the range, after clamping it to the text. The bottom inset is added to the
// height so that the margin below the last line comes into view as well.
void TextView::scrollRangeToVisible(TextRange range) {
  const Rect caret = caretRectForPosition(range.clampedTo(editor_.length()).end());
  scrollRectToVisible({0, caret.minY(), bounds().width(), caret.height() + containerInset_.bottom}, false);
}

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!editable_ || !window()) return false;
  // Delegate calls may drop the last outside reference to the view, so it holds itself until the
  // end.
  auto keep = shared();
  auto d = textViewDelegate();
  if (d && !d->textViewShouldBeginEditing(*this)) return false;
  if (!window()->setFirstResponder(this)) return false;
  // Set before the calls below, because resignFirstResponder() and reloadInputViews() do nothing
  // while it is false. The input view's height reaches the keyboard before the keyboard hears of
  // the new responder.
  editing_ = true;
  showInputView();
  Keyboard::shared().inputBecameFirstResponder();
  if (d) d->textViewDidBeginEditing(*this);
  return true;
}

bool TextView::canResignFirstResponder() const {
  auto d = textViewDelegate();
  return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

// Goes by editing_ and not by first responder status, so the clean-up also runs when the window
// has already moved on; the delegate then has no say. A second call after the flag is cleared
// returns true at once.
bool TextView::resignFirstResponder() {
  if (!editing_) return true;
  if (isFirstResponder() && !canResignFirstResponder()) return false;
  auto keep = shared();
  editor_.unmarkText();
  if (window()) window()->clearFirstResponder(this);
  editing_ = false;
  hideInputView();
  Keyboard::shared().inputResignedFirstResponder();
  if (auto d = textViewDelegate()) d->textViewDidEndEditing(*this);
  return true;
}

bool TextView::editorShouldChange(TextRange range, const std::string& replacement) {
  auto d = textViewDelegate();
  return !d || d->shouldChangeTextInRange(*this, range, replacement);
}

// The label is refreshed first, so a delegate that measures or lays out the view sees the new
// text.
void TextView::editorDidChange() {
  refresh();
  auto keep = shared();
  if (auto d = textViewDelegate()) d->textViewDidChange(*this);
  postUiNotification(kTextViewTextDidChangeNotification, nlohmann::json::object());
}

void TextView::editorSelectionDidChange() {
  if (auto d = textViewDelegate()) d->textViewDidChangeSelection(*this);
}

// True means that the view took the input, even if the delegate vetoed the change; false means it
// is not first responder or not editable.
bool TextView::insertText(const std::string& text) {
  if (!isFirstResponder() || !editable_) return false;
  editor_.insertText(text);
  return true;
}

bool TextView::deleteBackward() {
  if (!isFirstResponder() || !editable_) return false;
  editor_.deleteBackward();
  return true;
}

bool TextView::returnKeyPressed() {
  return insertText("\n");
}

bool TextView::selectAllText() {
  if (!isFirstResponder() || !canPerformAction("selectAll:")) return false;
  selectAll();
  return true;
}

void TextView::showEditMenu() {
  auto weak = platform::weakSelf(this);
  showTextEditMenu(
      *this, editor_, editable_,
      [this](std::string_view action) {
        return canPerformAction(action) && (action != "paste:" || canPasteFromPasteboard());
      },
      [weak](std::string_view action) {
        // The choice may arrive after the view is gone, and then nothing happens.
        if (auto self = weak.lock()) self->performEditAction(action);
      });
}

bool TextView::canPasteFromPasteboard() const {
  return Pasteboard::general().hasStrings();
}

void TextView::copy() {
  const auto range = editor_.selectedRange();
  // An empty selection leaves the pasteboard's contents alone. What is stored is the plain string,
  // without attributes.
  if (range.length > 0) Pasteboard::general().setString(editor_.storage().substring(range).string());
}

void TextView::cut() {
  const auto range = editor_.selectedRange();
  if (range.length == 0 || !editable_) return;
  // Copying comes before the replacement, which removes the selected text. If the delegate vetoes
  // the removal, the text has still been copied.
  copy();
  editor_.replace(range, "");
}

void TextView::paste() {
  if (!editable_) return;
  if (auto s = Pasteboard::general().string()) editor_.replace(editor_.selectedRange(), *s);
}

void TextView::performEditAction(std::string_view action) {
  auto keep = shared();
  if (action == "cut:")
    cut();
  else if (action == "copy:")
    copy();
  else if (action == "paste:")
    paste();
  else if (action == "selectAll:")
    selectAll();
}

void TextView::reloadInputViews() {
  if (!editing_) return;
  hideInputView();
  showInputView();
}

// Without an input view or a window the height is cleared, which leaves the ordinary keyboard in
// place. Otherwise the view is docked to the window's bottom: 216 high in a window 667 high puts
// it at y = 451.
void TextView::showInputView() {
  Window* w = window();
  if (!inputView_ || !w) {
    Keyboard::shared().setInputViewHeight(std::nullopt);
    return;
  }
  double h = inputView_->frame().height();
  if (h <= 0) h = Keyboard::shared().standardHeight();
  const Rect wb = w->bounds();
  inputView_->setFrame({0, wb.height() - h, wb.width(), h});
  w->addSubview(inputView_);
  // Remembers what was actually put on the window, since setInputView() may swap inputView_ before
  // hideInputView() runs.
  shownInputView_ = inputView_;
  Keyboard::shared().setInputViewHeight(h);
}

void TextView::hideInputView() {
  if (auto shown = shownInputView_.lock()) shown->removeFromSuperview();
  shownInputView_.reset();
}

}  // namespace platform::ui
