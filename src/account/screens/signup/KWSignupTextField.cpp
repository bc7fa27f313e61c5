/*
 * Runs a bordered text input with two delayed flows. Each edit stamps the time and schedules a
 * check that reports a typing pause, while an error text starts a transitional state whose
 * animation ends by setting the settled one. Sizing and layout both read the error state, so it
 * has to change before either runs. The delayed callbacks hold the field weakly and do nothing
 * once it is gone.
 */
#include "account/screens/signup/KWSignupTextField.h"

#include <chrono>

#include "account/screens/signup/KWSignupErrorView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWDispatch.h"
#include "util/KWLog.h"

namespace tolvan {

using namespace platform::ui;

KWSignupTextField::~KWSignupTextField() = default;

void KWSignupTextField::setup() {
  auto theme = kwAppThemeOf(this);
  field_ = std::make_shared<TextField>();
  field_->setTextColor(theme->common()->primaryTextColor());
  field_->setPlaceholderColor(theme->common()->placeholderColor());
  auto weakSelf = platform::weakSelf(this);
  field_->addTarget(weakSelf, ControlEventEditingChanged, [weakSelf](Control&) {
    if (auto self = weakSelf.lock()) self->editingChanged();
  });
  auto spacer = std::make_shared<View>(Rect{0, 0, kLeftSpacer, kFieldHeight});
  spacer->setBackgroundColor(Color::clear());
  // Starts the plain field's text 20 points in, level with the error message, whose side margin is
  // also 20.
  field_->setLeftView(spacer);
  field_->setLeftViewMode(TextFieldViewMode::Always);
  field_->setDelegate(platform::sharedSelf(this));
  addSubview(field_);

  stateIcon_ = std::make_shared<ImageView>();
  addSubview(stateIcon_);

  errorView_ = std::make_shared<KWSignupErrorView>();
  // Added after the input, so the 7 points by which the bubble reaches into the row draw over it.
  addSubview(errorView_);

  // Read once: the border does not follow later theme changes.
  layer()->setCornerRadius(3);
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setBorderColor(theme->common()->separatorColor());
}

std::string KWSignupTextField::typedText() const {
  return field_->text();
}
std::string KWSignupTextField::text() const {
  return typedText();
}
void KWSignupTextField::setText(const std::string& text) {
  field_->setText(text);
}
std::string KWSignupTextField::placeholder() const {
  return field_->placeholder();
}
void KWSignupTextField::setPlaceholder(const std::string& placeholder) {
  field_->setPlaceholder(placeholder);
}
bool KWSignupTextField::isEmpty() const {
  return typedText().empty();
}
bool KWSignupTextField::isFirstResponder() const {
  return field_->isFirstResponder();
}
bool KWSignupTextField::becomeFirstResponder() {
  return field_->becomeFirstResponder();
}
bool KWSignupTextField::resignFirstResponder() {
  return field_->resignFirstResponder();
}

void KWSignupTextField::setFieldType(int type) {
  fieldType_ = type;
  field_->setSecureTextEntry(type == kFieldTypePassword);
}

void KWSignupTextField::setKeyboardType(KeyboardType type) {
  keyboardType_ = type;
  field_->setKeyboardType(type);
}

void KWSignupTextField::setFieldState(int state) {
  fieldState_ = state;
  switch (state) {
    case FieldStateNone:
      stateIcon_->setImage(nullptr);
      // The spin repeats forever, so leaving the loading state has to remove it or the next icon
      // would turn too.
      stateIcon_->layer()->removeAllAnimations();
      break;
    case FieldStateLoading: {
      stateIcon_->setImage(ImageAssets::shared().named("icon_loading"));
      auto spin = std::make_shared<BasicAnimation>("transform.rotation.z");
      spin->fromValue = 0.0;
      // One full turn in radians: each round ends at the angle where it began, so the repeat shows
      // no jump.
      spin->toValue = static_cast<double>(6.2831855f);
      spin->setDuration(2);
      spin->setCumulative(true);
      spin->setRepeatCount(Animation::kRepeatForever);
      stateIcon_->layer()->addAnimation(spin, kSpinKey);
      break;
    }
    case FieldStateValid:
      stateIcon_->setImage(ImageAssets::shared().named("icon_tick"));
      stateIcon_->layer()->removeAllAnimations();
      break;
    case FieldStateInvalid:
      stateIcon_->setImage(ImageAssets::shared().named("icon_wrong"));
      stateIcon_->layer()->removeAllAnimations();
      break;
    default:
      break;
  }
  // Needed beyond the icon itself, as the password variant places its button by the field state.
  setNeedsLayout();
}

void KWSignupTextField::setErrorText(const std::optional<std::string>& text) {
  // A validation message shown to the user: never the typed input itself.
  if (text) KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSignupTextField"), "setErrorText:", 1, "%@", *text);
  errorText_ = text;
  // The message goes in before the state changes, because the opening animation measures it at
  // once to find the bubble's height.
  errorView_->setError(text.value_or(""));
  setErrorState(text ? ErrorStateShowing : ErrorStateHiding);
}

void KWSignupTextField::setErrorState(int state) {
  errorState_ = state;
  // The intrinsic height depends on the error state, so it is invalidated before an animation lets
  // the screen lay itself out again.
  invalidateIntrinsicContentSize();
  if (state == ErrorStateHidden || state == ErrorStateShown) {
    setNeedsLayout();
  } else if (state == ErrorStateShowing) {
    runErrorAnimation(ErrorStateShown);
  } else if (state == ErrorStateHiding) {
    runErrorAnimation(ErrorStateHidden);
  }
}

void KWSignupTextField::runErrorAnimation(int stateAfter) {
  auto weakSelf = platform::weakSelf(this);
  View::animate(
      kErrorAnimationSeconds,
      [this] {
        // Layout is called directly, not merely requested, so that the frame changes happen inside
        // the animation block and move with it.
        layoutSubviews();
        if (auto d = delegate()) d->refreshLayoutDuringAnimation();
        errorView_->layoutSubviews();
      },
      [weakSelf, stateAfter](bool) {
        auto self = weakSelf.lock();
        // A newer state set meanwhile wins over this animation's end.
        if (!self) return;
        // If the error is cleared while it is still opening, the state is already Hiding when the
        // opening ends. That end expects Showing, finds a mismatch and leaves the closing to
        // finish by itself.
        const int expected = stateAfter == ErrorStateShown ? ErrorStateShowing : ErrorStateHiding;
        if (self->errorState_ == expected) self->setErrorState(stateAfter);
      });
}

Size KWSignupTextField::sizeThatFits(Size size) const {
  // Hiding already counts as closed, so the height asked for drops to 44 when closing starts and
  // the screen can animate towards it.
  if (errorState_ == ErrorStateHidden || errorState_ == ErrorStateHiding) return {size.width, kFieldHeight};
  // The message wraps at the view's current width, not at the width passed in.
  return {size.width, kFieldHeight + errorView_->sizeThatFits(bounds().size).height};
}

Size KWSignupTextField::intrinsicContentSize() const {
  return {kNoIntrinsicMetric, sizeThatFits(bounds().size).height};
}

void KWSignupTextField::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  // At width 325 the input takes 325 - 15 - 18 = 292 points and the icon runs from 292 to 307,
  // leaving 18 at the right.
  field_->setFrame({0, 0, w - kIconWidth - kIconRightInset, kFieldHeight});
  stateIcon_->setFrame({w - kIconRightInset - kIconWidth, kIconTop, kIconWidth, kIconHeight});
  const bool open = errorState_ == ErrorStateShown || errorState_ == ErrorStateShowing;
  const double errorHeight = open ? errorView_->sizeThatFits(bounds().size).height : 0;
  errorView_->setFrame({0, kFieldHeight, w, errorHeight});
}

bool KWSignupTextField::shouldChangeCharacters(TextField&, TextRange range, const std::string& replacement) {
  // Without a delegate every edit is allowed.
  if (auto d = delegate()) return d->textFieldShouldChangeCharactersInRange(*this, range, replacement);
  return true;
}

void KWSignupTextField::textFieldDidEndEditing(TextField&) {
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
}

void KWSignupTextField::editingChanged() {
  lastChanged_ = platform::clock().monotonicNow();
  // Passes the typed text and not text(), so the phone variant's calling code is left out.
  if (auto d = delegate()) d->textFieldDidChangeText(*this, typedText());
  auto weakSelf = platform::weakSelf(this);
  // Earlier checks are not cancelled; each one decides for itself in checkPause whether it is
  // still the latest.
  KWDispatchMain::dispatchDelay(
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->checkPause();
      },
      kPauseSeconds);
}

void KWSignupTextField::checkPause() {
  // Only the check after the last edit of a burst finds the time passed.
  if (!lastChanged_) return;
  const auto pause =
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kPauseSeconds));
  // With edits at 0, 0.2 and 0.4 s, the checks at 0.5 and 0.7 s find 0.1 and 0.3 s passed and
  // stop. The one at 0.9 s finds exactly 0.5, which the strict comparison lets through.
  if (platform::clock().monotonicNow() - *lastChanged_ < pause) return;
  // If the keyboard left during the wait, the pause is dropped.
  if (!field_->isFirstResponder()) return;
  if (auto d = delegate()) d->textFieldDidPauseEditing(*this);
}

}  // namespace tolvan
