/*
 * Wraps a text view and acts as its delegate to enforce the options in two stages.
 * shouldChangeTextInRange can refuse an edit beforehand; textViewDidChange repairs what got
 * through and then tells this view's own delegate.
 */
#include "ui/screens/KWEditableTextView.h"

#include "platform/ui/Layer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ComposedCharacters.h"

namespace tolvan {

// Build the view here, not with the constructor: the text view's delegate needs a shared pointer
// to this object, which does not exist until construction ends.
std::shared_ptr<KWEditableTextView> KWEditableTextView::create(const platform::ui::Rect& frame,
                                                               KWEditableTextViewOptions options) {
  auto view = std::make_shared<KWEditableTextView>(frame, options);
  view->textView_->setDelegate(std::static_pointer_cast<KWEditableTextView>(view->shared()));
  return view;
}

KWEditableTextView::KWEditableTextView(const platform::ui::Rect& frame, KWEditableTextViewOptions options)
    : View(frame), options_(options), textView_(std::make_shared<platform::ui::TextView>()) {
  setBackgroundColor(platform::ui::Color::white(1, 0.04));
  layer()->setCornerRadius(3);
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setBorderColor(currentAppTheme()->common()->separatorColor());
  textView_->setFont(KWTheme::fontOfSize(14));
  textView_->setBackgroundColor(platform::ui::Color::clear());
  // Starts read-only; setIsEditable unlocks it and picks the matching text colour.
  textView_->setEditable(false);
  addSubview(textView_);
}

void KWEditableTextView::layoutSubviews() {
  View::layoutSubviews();
  textView_->setFrame(bounds().insetBy(10, 10));
}

std::string KWEditableTextView::trimmedText() const {
  const auto t = text();
  return options_.shouldTrimWhitespace ? stringByTrimmingLeadingAndTailingWhitespaceAndNewlines(t) : t;
}

void KWEditableTextView::setIsEditable(bool editable) {
  textView_->setEditable(editable);
  const auto& common = *currentAppTheme()->common();
  textView_->setTextColor(editable ? common.primaryTextColor() : common.placeholderColor());
}

bool KWEditableTextView::shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange,
                                                 const std::string& replacement) {
  if (!options_.multilineEnabled && replacement.find('\n') != std::string::npos) {
    // Only a lone line break counts as the return key. A longer replacement such as "a\nb" is
    // accepted, and textViewDidChange removes its breaks.
    if (replacement == "\n") {
      if (auto d = delegate_.lock()) d->editableTextViewDidTapReturn(*this);
      return false;
    }
  }
  return true;
}

void KWEditableTextView::textViewDidChange(platform::ui::TextView&) {
  std::string t = text();
  std::string fixed = t;
  if (!options_.multilineEnabled) fixed = stringByRemoveAllLinebreaks(fixed);
  // Strips leading blanks only, so "  a b " becomes "a b " and a text of nothing but blanks
  // becomes empty.
  if (!options_.allowEmptyInput) {
    size_t start = 0;
    while (start < fixed.size() && (fixed[start] == ' ' || fixed[start] == '\t' || fixed[start] == '\n')) ++start;
    fixed.erase(0, start);
  }
  // Runs last, so characters removed above do not use up the limit; 0 means no limit. With a limit
  // of 5, "ééé" (6 bytes) is cut to "éé" (4 bytes).
  if (options_.charLimit > 0 && fixed.size() > options_.charLimit) {
    fixed = substringToByteLength(fixed, options_.charLimit, StringEncoding::UTF8);
  }
  if (fixed != t) setText(fixed);
  // Told after the correction, so the delegate reads text that already obeys the options.
  if (auto d = delegate_.lock()) d->editableTextViewDidChange(*this);
}

}  // namespace tolvan
