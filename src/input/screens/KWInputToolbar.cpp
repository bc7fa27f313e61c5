/*
 * Runs the chat's input bar: a growing text view between an emoji button and the camera and send
 * buttons. Typing is first checked in shouldChangeTextInRange and then cleaned up in
 * textViewDidChange, which trims, applies the length limit, tells the delegate and lays the bar
 * out again; a tapped emoticon is put into the text directly and then joins the same path. The
 * text view's inputView records which keyboard is chosen, and whether the text is empty decides
 * the places of the buttons. Measuring needs a width from updateRequiredWidth first.
 */
#include "input/screens/KWInputToolbar.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "input/KWEmoticonManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeInput.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::TextRange;

// The text-view tap that returns from the emoji keyboard: it begins only
// while the emoji keyboard is up and never stops the text view's own taps.
class EmojiReturnTap : public platform::ui::GestureRecognizerDelegate {
 public:
  // The toolbar keeps this object in tapGate_, so a strong pointer back would keep both alive for
  // good.
  explicit EmojiReturnTap(std::weak_ptr<KWInputToolbar> toolbar) : toolbar_(std::move(toolbar)) {}
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer&) override {
    auto toolbar = toolbar_.lock();
    return toolbar && toolbar->isEmojiKeyboardShown();
  }
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }

 private:
  std::weak_ptr<KWInputToolbar> toolbar_;
};

}  // namespace

// Construction takes two steps because setup needs a shared pointer to the toolbar, and there is
// none until make_shared has returned.
std::shared_ptr<KWInputToolbar> KWInputToolbar::create(std::weak_ptr<KWInputToolbarDelegate> delegate,
                                                       const std::string& placeholderText, double maxHeight,
                                                       uint64_t maxInputSize,
                                                       std::shared_ptr<KWEmoticonManager> manager) {
  auto toolbar =
      std::make_shared<KWInputToolbar>(std::move(delegate), maxHeight, maxInputSize, std::move(manager));
  toolbar->setup(placeholderText);
  return toolbar;
}

// Stores its arguments and builds no views. The methods that use textView_ or the buttons need
// setup to have run.
KWInputToolbar::KWInputToolbar(std::weak_ptr<KWInputToolbarDelegate> delegate, double maxHeight,
                               uint64_t maxInputSize, std::shared_ptr<KWEmoticonManager> manager)
    : delegate_(std::move(delegate)),
      manager_(std::move(manager)),
      maxHeight_(maxHeight),
      maxInputSize_(maxInputSize) {}

KWInputToolbar::~KWInputToolbar() = default;

// The text view, the placeholder and textAttributes share this font, so the placeholder matches
// the text that replaces it.
platform::ui::Font KWInputToolbar::contentTextFont() {
  return KWTheme::fontOfSizeFor320(13, 14, 14);
}

// To be run once, since another run would add a second set of subviews. The views are all made
// before configureTheme and updatePlaceholder, which use them without a null check.
void KWInputToolbar::setup(const std::string& placeholderText) {
  auto self = platform::sharedSelf(this);
  setAccessibilityIdentifier("inputToolbar");
  textView_ = std::make_shared<KWInputTextView>();
  textView_->setAccessibilityIdentifier("inputTextView");
  textView_->setToolBarDelegate(std::static_pointer_cast<KWInputTextViewDelegate>(self));
  // The 14 is the 7 points above and 7 below the text view in layoutSubviews. A toolbar limit of
  // 77 leaves the text view 63.
  textView_->setMaxHeight(maxHeight_ - 14);
  textView_->setClipsToBounds(true);
  textView_->setReturnKeyType(platform::ui::ReturnKeyType::Send);
  textView_->traits().enablesReturnKeyAutomatically = true;
  textView_->layer()->setBorderWidth(1);
  textView_->layer()->setCornerRadius(2);
  textView_->setFont(contentTextFont());

  inputPlaceholder_ = std::make_shared<platform::ui::Label>();
  inputPlaceholder_->setText(placeholderText);
  inputPlaceholder_->setFont(contentTextFont());
  // The label lies over the text view, so it must let touches through or a tap on the placeholder
  // would not start editing.
  inputPlaceholder_->setUserInteractionEnabled(false);

  auto& assets = platform::ui::ImageAssets::shared();
  // Template images take the tint colour that configureTheme gives the buttons. A picture that is
  // not found stays null.
  auto templ = [](std::shared_ptr<platform::ui::Image> image) {
    return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
  };
  imgEmoji_ = templ(assets.named("live_nav_ic_emoji"));
  imgKeyboard_ = templ(assets.named("live_nav_ic_keyboard"));

  std::weak_ptr<KWInputToolbar> weak = self;
  // The action holds the toolbar weakly, because the toolbar owns the button as a subview and a
  // strong capture would close a cycle. A tap after the toolbar is gone does nothing.
  auto button = [&](const char* id, std::shared_ptr<platform::ui::Image> image,
                    std::function<void(KWInputToolbar&)> tap) {
    auto b = platform::ui::Button::make();
    b->setAccessibilityIdentifier(id);
    b->setImage(std::move(image));
    actions_.push_back(
        b->addAction(platform::ui::ControlEventTouchUpInside, [weak, tap](platform::ui::Control&) {
          if (auto me = weak.lock()) tap(*me);
        }));
    addSubview(b);
    return b;
  };
  emojiKeyboardButton_ =
      button("inputToolbar.emoji", imgEmoji_, [](KWInputToolbar& t) { t.toggleEmojiKeyboardButton(); });
  cameraButton_ =
      button("inputToolbar.camera", templ(assets.named("forum_ic_addpic")), [](KWInputToolbar& t) {
        if (auto d = t.delegate_.lock()) d->inputToolbarDidTapCamera(t);
      });
  sendButton_ = button("inputToolbar.send", templ(assets.named("chat_ic_send")), [](KWInputToolbar& t) {
    if (auto d = t.delegate_.lock()) d->inputToolbarDidTapSend(t);
  });

  // The width starts at 0 and is filled in by updateRequiredWidth, or by toggleEmojiKeyboardButton
  // when the keyboard is brought up.
  emojiKeyboard_ =
      KWEmojiKeyboardView::create({0, 0, 0, 200}, KWEmojiKeyboardView::Chat,
                                  std::static_pointer_cast<KWEmojiKeyboardViewDelegate>(self), manager_);

  tapTextView_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapGate_ = std::make_shared<EmojiReturnTap>(weak);
  tapTextView_->setDelegate(tapGate_);
  // The state is checked again when the tap fires, because toggling works both ways: if the emoji
  // keyboard had gone in the meantime, the tap would bring it back.
  tapTextView_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock(); me && me->isEmojiKeyboardShown()) me->toggleEmojiKeyboardButton();
  });
  textView_->addGestureRecognizer(tapTextView_);

  topBorder_ = std::make_shared<platform::ui::View>();
  addSubview(topBorder_);
  addSubview(textView_);
  addSubview(inputPlaceholder_);
  configureTheme();
  kwRegisterThemeable(self.get(), self);
  updatePlaceholder();
}

// Extra height at the bottom of the bar, asked afresh on each call; 0 once the delegate is gone.
double KWInputToolbar::safeAreaAddition() {
  auto d = delegate_.lock();
  return d ? d->safeAreaAdditionForInputToolbar(*this) : 0;
}

// Has to agree with the text frame in layoutSubviews, or the height would be measured for other
// line breaks than those shown. For a bar 375 wide it gives 267 while empty and 225 with text, the
// difference of 42 being the room for the send button.
double KWInputToolbar::textViewWidth() const {
  return textView_->attributedText().empty() ? width_ - 108 : width_ - 150;
}

// This width drives the measuring, while layoutSubviews goes by the bounds, so the owner should
// pass the width it is going to give the toolbar.
void KWInputToolbar::updateRequiredWidth(double width) {
  width_ = width;
  textView_->setWidth(textViewWidth());
  emojiKeyboard_->setFrame({0, 0, width, 200});
}

double KWInputToolbar::requiredHeight() {
  // The text may have turned empty or non-empty since the last measurement, which changes the
  // width and with it the line breaks.
  if (textView_->width() != textViewWidth()) textView_->setWidth(textViewWidth());
  const double h = textView_->requiredSize().height;
  return std::max(h, kButtonSize) + 14 + safeAreaAddition();
}

void KWInputToolbar::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().width(), H = bounds().height(), S = safeAreaAddition();
  topBorder_->setFrame({0, 0, W, KWTheme::pixel()});
  // H includes the safe area addition, so S is taken off to centre the buttons in the part above
  // it.
  const double y = (H - kButtonSize - S) / 2;
  emojiKeyboardButton_->setFrame({12, y, kButtonSize, kButtonSize});
  // With no text the send button waits just past the right edge and the camera takes the last
  // place. At W = 375 send is at 375 and camera at 333; with text they move to 333 and 291.
  const double sendX = textView_->attributedText().empty() ? W : W - 42;
  sendButton_->setFrame({sendX, y, kButtonSize, kButtonSize});
  cameraButton_->setFrame({sendX - 42, y, kButtonSize, kButtonSize});
  const platform::ui::Rect text{54, 7, std::max(0.0, sendX - 42 - 66), std::max(0.0, H - 14 - S)};
  textView_->setFrame(text);
  inputPlaceholder_->setFrame({text.x() + 10, text.y(), std::max(0.0, text.width() - 20), text.height()});
}

void KWInputToolbar::configureTheme() {
  auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  setBackgroundColor(common.bgColor());
  topBorder_->setBackgroundColor(common.separatorColor());
  textView_->setBackgroundColor(theme->input()->colorInputBG());
  textView_->layer()->setBorderColor(theme->input()->colorInputBorder());
  inputPlaceholder_->setTextColor(common.primaryLighterTextColor());
  for (const auto& b : {cameraButton_, emojiKeyboardButton_, sendButton_})
    b->setTintColor(common.colorIconTint());
  // Text already typed carries its colour in its own attributes, so a new theme reaches it only by
  // restyling.
  formatTextViewAttributes();
}

// Reads the colour from the current theme on each call and always sets it, which
// formatTextViewAttributes relies on when it dereferences it.
platform::ui::TextAttributes KWInputToolbar::textAttributes() const {
  platform::ui::TextAttributes a;
  a.font = contentTextFont();
  a.foregroundColor = kwAppThemeOf(this)->common()->primaryTextColor();
  return a;
}

// Puts the current font and colour on the whole text. The selection is saved and put back around
// the replacement so that the caret stays where it was. Empty text is skipped, but the typing
// attributes are still set, so the next character comes out in the right style.
void KWInputToolbar::formatTextViewAttributes() {
  const auto attributes = textAttributes();
  auto text = textView_->attributedText();
  const auto selection = textView_->selectedRange();
  if (!text.empty()) {
    text.addAttributes(attributes, {0, text.length()});
    textView_->setAttributedText(text);
    textView_->setSelectedRange(selection);
  }
  textView_->setTextColor(*attributes.foregroundColor);
  textView_->setTypingAttributes(attributes);
}

void KWInputToolbar::updatePlaceholder() {
  // Text still being composed by an input method counts as content, so the placeholder does not
  // show behind it.
  const bool composing = textView_->markedTextRange() && textView_->markedTextRange()->length > 0;
  inputPlaceholder_->setHidden(!textView_->attributedText().empty() || composing);
}

// --- Keyboards ------------------------------------------------------------

bool KWInputToolbar::isEmojiKeyboardShown() const {
  // Tells which keyboard is chosen, not whether it is on screen: it can be true while the text
  // view is not first responder.
  return textView_->inputView() == emojiKeyboard_;
}

// The icon shows the keyboard that a tap would bring, so the emoji icon goes with the system
// keyboard.
void KWInputToolbar::showEmojiIcon(bool emoji) {
  emojiKeyboardButton_->setImage(emoji ? imgEmoji_ : imgKeyboard_);
  emojiKeyboardButton_->setAccessibilityLabel(emoji ? "emoji" : "keyboard");
}

void KWInputToolbar::toggleEmojiKeyboardButton() {
  if (isEmojiKeyboardShown()) {
    textView_->setInputView(nullptr);
    showEmojiIcon(true);
  } else {
    if (width_ > 0) emojiKeyboard_->setFrame({0, 0, width_, 200});
    textView_->setInputView(emojiKeyboard_);
    showEmojiIcon(false);
  }
  // A text view that is already being edited has to reload to swap keyboards. Otherwise becoming
  // first responder brings up the one just chosen.
  if (textView_->isFirstResponder())
    textView_->reloadInputViews();
  else
    textView_->becomeFirstResponder();
}

bool KWInputToolbar::becomeFirstResponder() {
  return textView_->becomeFirstResponder();
}

bool KWInputToolbar::isFirstResponder() const {
  return textView_->isFirstResponder();
}

bool KWInputToolbar::resignFirstResponder() {
  const bool resigned = textView_->resignFirstResponder();
  // Goes back to the system keyboard, so that the next editing does not start with the emoji one.
  if (isEmojiKeyboardShown()) {
    textView_->setInputView(nullptr);
    showEmojiIcon(true);
  }
  return resigned;
}

bool KWInputToolbar::textViewShouldBeginEditing(platform::ui::TextView&) {
  auto d = delegate_.lock();
  return !d || d->inputToolbarShouldBeginEditing(*this);
}

bool KWInputToolbar::textViewShouldEndEditing(platform::ui::TextView&) {
  auto d = delegate_.lock();
  if (d) {
    // No answer from the delegate means that the toolbar decides, and it lets editing end.
    if (auto answer = d->inputToolbarShouldEndEditing(*this)) return *answer;
  }
  return true;
}

void KWInputToolbar::textViewDidEndEditing(platform::ui::TextView&) {
  auto d = delegate_.lock();
  // What counts is whether the delegate gives an answer, not what it says: either answer leaves
  // the chosen keyboard in place.
  if (d && d->inputToolbarShouldEndEditing(*this)) return;
  if (isEmojiKeyboardShown()) {
    textView_->setInputView(nullptr);
    showEmojiIcon(true);
  }
}

// --- Typing ----------------------------------------------------------------

bool KWInputToolbar::shouldChangeTextInRange(platform::ui::TextView&, TextRange range,
                                             const std::string& replacement) {
  // Matches a single newline only. A longer replacement such as "a\nb" goes on to the checks
  // below.
  if (replacement == "\n") {
    // The return key is the send key.
    if (auto d = delegate_.lock()) d->inputToolbarDidTapSend(*this);
    return false;
  }
  // The limit waits while text is being composed, since it may still shrink or be replaced.
  // textViewDidChange applies it once no range is marked.
  if (textView_->markedTextRange()) {
    updatePlaceholder();
    return true;
  }
  // The edit is tried on a copy and the result counted as a whole, because joined pieces can merge
  // into one composed character and a replaced selection frees its room.
  auto after = textView_->attributedText();
  after.replace(range, AttributedString(replacement, textAttributes()));
  return composedCharacterLength(after) <= maxInputSize_;
}

void KWInputToolbar::textViewDidChange(platform::ui::TextView&) {
  // Rewriting the text here would disturb the composition, so trimming, the limit and the delegate
  // call wait for a later change without a marked range.
  if (textView_->markedTextRange()) {
    updatePlaceholder();
    return;
  }
  auto text = textView_->attributedText();
  auto selection = textView_->selectedRange();
  // Leading spaces and tabs go at once; the caret keeps its place in what remains.
  const auto trimmed = stringByTrimmingLeadingWhitespaces(text);
  // For "  ab" with the caret at 3, leading is 2 and the caret moves to 1. A caret inside the
  // removed spaces goes to 0.
  const uint32_t leading = text.length() - trimmed.length();
  if (leading > 0) {
    text = trimmed;
    selection.location = selection.location > leading ? selection.location - leading : 0;
  }
  // The selection kept its length while the text may have become shorter, so it is clamped before
  // the text is split at it.
  selection = selection.clampedTo(text.length());
  // The limit holds on every path: what exceeds it is cut before the caret.
  AttributedString head = text.substring({0, selection.location});
  AttributedString tail = text.substring({selection.location, text.length() - selection.location});
  const size_t tailLength = composedCharacterLength(tail);
  // Text after the caret is kept and the end of the head gives way. With a limit of 6, 7
  // characters before the caret and 2 after it, the head is cut to 4. The comparison in the call
  // keeps the unsigned subtraction from wrapping when the tail alone fills the limit.
  if (composedCharacterLength(head) + tailLength > maxInputSize_) {
    head =
        substringToComposedCharacterLength(head, maxInputSize_ > tailLength ? maxInputSize_ - tailLength : 0);
    text = head;
    text.append(tail);
    // The caret is set from the head's length in text units, not from the characters kept, since
    // one composed character can span several units.
    selection = TextRange{head.length(), selection.length}.clampedTo(text.length());
  }
  if (!(text == textView_->attributedText())) textView_->setAttributedText(text);
  // Must come before formatTextViewAttributes, which reads the selection and puts it back.
  textView_->setSelectedRange(selection);
  formatTextViewAttributes();
  updatePlaceholder();
  // The delegate is told after trimming and cutting, so it reads the final text. It may change the
  // text itself, for example by clearing it, so the width is worked out afterwards.
  if (auto d = delegate_.lock()) d->inputToolbarDidChangeText(*this);
  if (textView_->width() != textViewWidth()) textView_->setWidth(textViewWidth());
  auto keep = shared();
  // Laying out inside the animation makes the send button slide in or out as the text starts or
  // becomes empty. The captured pointer keeps the toolbar alive for the block.
  View::animateWithSpring(0.5, 0, 0.5, 0, [keep] {
    keep->setNeedsLayout();
    keep->layoutIfNeeded();
  });
  textView_->checkRequiredHeight();
}

void KWInputToolbar::inputTextViewRequireFrameChange(KWInputTextView&) {
  if (auto d = delegate_.lock()) d->inputToolbarRequireFrameChange(*this);
}

// --- Emoticons -------------------------------------------------------------

void KWInputToolbar::emojiKeyboardViewDidTapEmoticon(
    KWEmojiKeyboardView&, const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) {
  if (!emoticon) return;
  const auto selection = textView_->selectedRange();
  // With a bare caret a full field takes no more. With a selection the tap goes on, since the
  // emoticon replaces at least one unit.
  if (selection.length == 0 && composedCharacterLength(textView_->attributedText()) >= maxInputSize_) return;
  auto image = imageForEmoticon(*emoticon);
  if (!image) return;
  remember(image, emoticon);
  auto text = textView_->attributedText();
  text.replace(selection, attachmentFor(image));
  textView_->setAttributedText(text);
  // An attachment takes one unit however much was selected: replacing {2, 3} puts the caret at 3.
  textView_->setSelectedRange({selection.location + 1, 0});
  formatTextViewAttributes();
  updatePlaceholder();
  // The text was set from code, so this call puts the emoticon through the same limit, delegate
  // notice and layout as typing.
  textViewDidChange(*textView_);
}

}  // namespace tolvan
