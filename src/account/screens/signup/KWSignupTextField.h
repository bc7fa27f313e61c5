#pragma once
// The one-line input of the sign-up screens: a rounded, bordered field with
// a state icon at its right end (none, a spinning loading icon, a tick or a
// cross), a red error message that slides open below it, and a typing-pause
// event (half a second after the last edit of a burst, on the injectable
// clock) that the screens use to validate while the user types. The phone
// and password variants derive from it.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}  // namespace platform::ui

namespace tolvan {

class KWSignupErrorView;
class KWSignupTextField;

// The screen's side; every operation is optional.
class KWSignupTextFieldDelegate {
 public:
  virtual ~KWSignupTextFieldDelegate() = default;
  // After every edit, with the field's typed text.
  virtual void textFieldDidChangeText(KWSignupTextField&, const std::string& /*text*/) {}
  // Half a second after the last edit, while the field still has the keyboard.
  virtual void textFieldDidPauseEditing(KWSignupTextField&) {}
  virtual void textFieldDidEndEditing(KWSignupTextField&) {}
  // Before an edit; false refuses it.
  virtual bool textFieldShouldChangeCharactersInRange(KWSignupTextField&, platform::ui::TextRange /*range*/,
                                                      const std::string& /*replacement*/) {
    return true;
  }
  // Inside the error message's animation, so the screen moves its views along.
  virtual void refreshLayoutDuringAnimation() {}
};

class KWSignupTextField : public platform::ui::View, public platform::ui::TextFieldDelegate {
 public:
  enum FieldState { FieldStateNone = 0, FieldStateLoading = 1, FieldStateValid = 2, FieldStateInvalid = 3 };
  enum ErrorState { ErrorStateHidden = 0, ErrorStateShown = 1, ErrorStateHiding = 2, ErrorStateShowing = 3 };
  static constexpr int kFieldTypePassword = 2;
  static constexpr double kFieldHeight = 44;
  static constexpr double kLeftSpacer = 20;
  static constexpr double kIconWidth = 15;
  static constexpr double kIconHeight = 16;
  static constexpr double kIconRightInset = 18;
  static constexpr double kIconTop = 14;
  static constexpr double kPauseSeconds = 0.5;
  static constexpr double kErrorAnimationSeconds = 0.3;
  static constexpr const char* kSpinKey = "rotationAnimation";

  // Builds the control; the inner field's delegate needs the shared owner.
  template <class T = KWSignupTextField>
  static std::shared_ptr<T> create() {
    auto field = std::shared_ptr<T>(new T());
    field->setup();
    return field;
  }
  ~KWSignupTextField() override;
  std::string className() const override { return "KWSignupTextField"; }
  static double fieldHeight() { return kFieldHeight; }

  // The typed text (the phone variant adds the calling code in front).
  virtual std::string text() const;
  void setText(const std::string& text);
  std::string placeholder() const;
  void setPlaceholder(const std::string& placeholder);
  bool isEmpty() const;
  bool isFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  int fieldState() const { return fieldState_; }
  // 0 to 3 set the icon (loading spins it); other values keep it.
  virtual void setFieldState(int state);
  int fieldType() const { return fieldType_; }
  // Only kFieldTypePassword hides the text.
  void setFieldType(int type);
  int errorState() const { return errorState_; }
  void setErrorState(int state);
  const std::optional<std::string>& errorText() const { return errorText_; }
  // A text opens the message (state 3, then 1); nullopt closes it (2, then 0).
  void setErrorText(const std::optional<std::string>& text);
  platform::ui::KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(platform::ui::KeyboardType type);

  void setDelegate(std::weak_ptr<KWSignupTextFieldDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<KWSignupTextFieldDelegate> delegate() const { return delegate_.lock(); }

  const std::shared_ptr<platform::ui::TextField>& field() const { return field_; }
  const std::shared_ptr<platform::ui::ImageView>& stateIcon() const { return stateIcon_; }
  const std::shared_ptr<KWSignupErrorView>& errorView() const { return errorView_; }
  std::optional<platform::MonoTime> lastChanged() const { return lastChanged_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

  // --- The inner field's delegate ---------------------------------------------------
  bool shouldChangeCharacters(platform::ui::TextField&, platform::ui::TextRange range,
                              const std::string& replacement) override;
  void textFieldDidEndEditing(platform::ui::TextField&) override;

 protected:
  KWSignupTextField() = default;
  // Builds the pieces; variants add theirs after calling it.
  virtual void setup();
  // The typed text alone, whatever `text` adds.
  std::string typedText() const;

 private:
  void editingChanged();
  void checkPause();
  void runErrorAnimation(int stateAfter);

  int fieldState_ = FieldStateNone;
  int fieldType_ = 0;
  int errorState_ = ErrorStateHidden;
  std::optional<std::string> errorText_;
  platform::ui::KeyboardType keyboardType_ = platform::ui::KeyboardType::Default;
  std::weak_ptr<KWSignupTextFieldDelegate> delegate_;
  std::shared_ptr<platform::ui::TextField> field_;
  std::shared_ptr<platform::ui::ImageView> stateIcon_;
  std::shared_ptr<KWSignupErrorView> errorView_;
  std::optional<platform::MonoTime> lastChanged_;
};

}  // namespace tolvan
