/*
 * Wraps a text view and enforces the input rules in two stages. shouldChangeTextInRange judges an
 * edit before it happens: it reports return, joins pasted lines and refuses what would pass the
 * byte limit. textViewDidChange then repairs what got through, such as text an input method has
 * just finished, and tells the delegate. Both stand aside while text is being composed. Ranges and
 * the caret count UTF-16 units while the limit counts UTF-8 bytes, hence the repeated conversions.
 */
#include "ui/views/KWEditableTextView.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

namespace {

// Besides line feed and carriage return these are next line, line separator and paragraph
// separator. Each is a single UTF-16 unit, so testing unit by unit cannot hit half of a surrogate
// pair.
bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

// Every character of the newline set goes, not only line feeds: a left-over
// carriage return would otherwise come back here as another multi-line paste.
std::u16string withoutLineBreaks(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (!isLineBreak(c)) out.push_back(c);
  }
  return out;
}

}  // namespace

std::shared_ptr<KWEditableTextView> KWEditableTextView::create(const platform::ui::Rect& frame,
                                                               KWEditableTextViewOptions options) {
  auto view = std::make_shared<KWEditableTextView>(frame, options);
  // Done here and not in the constructor, because the delegate link needs a shared pointer to the
  // view, which does not exist until make_shared returns.
  view->textView_->setDelegate(std::static_pointer_cast<KWEditableTextView>(view->shared()));
  view->configureTheme();
  kwRegisterThemeable(view.get(), view);
  return view;
}

std::shared_ptr<KWEditableTextView> KWEditableTextView::create(const platform::ui::Rect& frame) {
  return create(frame, KWEditableTextViewOptions::defaults());
}

KWEditableTextView::KWEditableTextView(const platform::ui::Rect& frame, KWEditableTextViewOptions options)
    : View(frame), options_(options) {
  textViewContainer_ = std::make_shared<platform::ui::View>();
  textViewContainer_->setBackgroundColor(platform::ui::Color::white(1, 0.04));
  textViewContainer_->layer()->setCornerRadius(3);
  // One device pixel: on a screen of scale 2 the border is 0.5 points wide.
  textViewContainer_->layer()->setBorderWidth(1 / platform::ui::Screen::main().scale());
  textViewContainer_->setClipsToBounds(true);
  addSubview(textViewContainer_);
  textView_ = std::make_shared<platform::ui::TextView>();
  textView_->setEditable(false);
  textView_->setFont(KWTheme::fontOfSize(14));
  textView_->setBackgroundColor(platform::ui::Color::clear());
  if (!options_.multilineEnabled) textView_->setReturnKeyType(platform::ui::ReturnKeyType::Done);
  textViewContainer_->addSubview(textView_);
}

void KWEditableTextView::layoutSubviews() {
  View::layoutSubviews();
  textViewContainer_->setFrame(bounds());
  textView_->setFrame(textViewContainer_->bounds().insetBy(10, 10));
}

void KWEditableTextView::configureTheme() {
  auto themes = kwThemesOf(this);
  if (!themes) return;
  const auto& common = *themes->app()->common();
  textViewContainer_->layer()->setBorderColor(common.separatorColor());
  textView_->setTextColor(common.primaryTextColor());
  // Runs last so that a read-only box gets the placeholder colour back after the primary one set
  // above.
  setIsEditable(isEditable_);
}

void KWEditableTextView::setIsEditable(bool editable) {
  isEditable_ = editable;
  textView_->setEditable(editable);
  auto themes = kwThemesOf(this);
  if (!themes) return;
  const auto& common = *themes->app()->common();
  textView_->setTextColor(editable ? common.primaryTextColor() : common.placeholderColor());
}

std::string KWEditableTextView::trimmedText() const {
  const auto t = text();
  return options_.shouldTrimWhitespace ? stringByTrimmingLeadingAndTailingWhitespaces(t) : t;
}

// The marked range is in UTF-16 units, so the composed part is cut out in UTF-16 and measured
// again in UTF-8. "abxyz" with "xyz" marked gives 5 - 3 = 2.
size_t KWEditableTextView::lengthOfBytes() const {
  const auto t = text();
  const auto marked = textView_->markedTextRange();
  if (!marked || marked->length == 0) return t.size();
  const auto u16 = platform::ui::utf8ToUtf16(t);
  const auto range = marked->clampedTo(static_cast<uint32_t>(u16.size()));
  return t.size() -
         platform::ui::utf16ToUtf8(std::u16string_view(u16).substr(range.location, range.length)).size();
}

bool KWEditableTextView::becomeFirstResponder() {
  View::becomeFirstResponder();
  // The inner text view takes the focus, so its answer is the one returned; isFirstResponder asks
  // it as well.
  return textView_->becomeFirstResponder();
}

bool KWEditableTextView::resignFirstResponder() {
  View::resignFirstResponder();
  return textView_->resignFirstResponder();
}

bool KWEditableTextView::shouldChangeTextInRange(platform::ui::TextView& tv, platform::ui::TextRange range,
                                                 const std::string& replacement) {
  if (replacement == "\n" && !options_.multilineEnabled) {
    if (auto d = delegate_.lock()) d->editableTextViewDidTapReturn(*this);
    return false;
  }
  // A running composition is let through unchecked; the limit is applied in textViewDidChange once
  // the marked range is gone.
  if (tv.markedTextRange()) return true;
  const auto repl16 = platform::ui::utf8ToUtf16(replacement);
  if (!options_.multilineEnabled && !joiningLines_ && repl16.size() >= 2 &&
      std::any_of(repl16.begin(), repl16.end(), isLineBreak)) {
    // replace asks this method again for the joined text. The flag sends that nested call past
    // this branch to the limit check, and the outer call returns false because the original paste
    // must not go in as well.
    joiningLines_ = true;
    tv.replace(range, platform::ui::utf16ToUtf8(withoutLineBreaks(repl16)));
    joiningLines_ = false;
    return false;
  }
  auto text16 = platform::ui::utf8ToUtf16(tv.text());
  // Clamping keeps the location within the string, since replace on a string throws for a position
  // past its end.
  const auto r = range.clampedTo(static_cast<uint32_t>(text16.size()));
  text16.replace(r.location, r.length, repl16);
  // The whole resulting text is measured, not just the insertion: with a limit of 10, adding 3
  // bytes to 8 is refused and adding 2 is accepted.
  return platform::ui::utf16ToUtf8(text16).size() <= options_.charLimit;
}

void KWEditableTextView::textViewDidChange(platform::ui::TextView& tv) {
  if (tv.markedTextRange()) return;
  auto text16 = platform::ui::utf8ToUtf16(tv.text());
  const auto selection = tv.selectedRange();
  uint32_t caret = std::min<uint32_t>(selection.location, static_cast<uint32_t>(text16.size()));
  if (!options_.allowEmptyInput) {
    const auto trimmed = platform::ui::utf8ToUtf16(stringByTrimmingLeadingWhitespaces(tv.text()));
    const auto removed = static_cast<uint32_t>(text16.size() - trimmed.size());
    // The caret moves back with the text: "  ab" with the caret at 3 becomes "ab" with the caret
    // at 1. A caret inside the removed space goes to 0.
    caret = caret < removed ? 0 : caret - removed;
    text16 = trimmed;
  }
  std::string head = platform::ui::utf16ToUtf8(std::u16string_view(text16).substr(0, caret));
  const std::string tail = platform::ui::utf16ToUtf8(std::u16string_view(text16).substr(caret));
  // A tail over the limit on its own is left alone: nothing before it can make room.
  if (tail.size() <= options_.charLimit) {
    const size_t room = options_.charLimit - tail.size();
    // With a limit of 10, a head of 10 bytes and a tail of 2, room is 8 and the head is cut to at
    // most 8 bytes.
    if (head.size() > room) head = substringToByteLength(head, room, StringEncoding::UTF8);
  }
  const std::string result = head + tail;
  if (result != tv.text()) tv.setText(result);
  // Set after the text, and counted afresh from the head because the cut may have shortened it.
  tv.setSelectedRange({static_cast<uint32_t>(platform::ui::utf8ToUtf16(head).size()), selection.length});
  if (auto d = delegate_.lock()) d->editableTextViewDidChange(*this);
}

void KWEditableTextView::textViewDidBeginEditing(platform::ui::TextView&) {
  if (auto d = delegate_.lock()) d->editableTextViewDidBeginEditing(*this);
}

}  // namespace tolvan
