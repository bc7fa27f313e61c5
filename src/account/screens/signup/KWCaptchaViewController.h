#pragma once
// The captcha screen that any request answered with a captcha demand
// pushes: a picture fetched for a key the app makes up, a refresh button,
// the answer field and Submit. Submit hands the screen to its caller (the
// `submittedCaptcha` signal, which completes when the screen goes away);
// the caller repeats its request with `captchaKey` and `captchaText` and
// decides what follows. The screen never judges the answer, and the answer
// is never logged.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace platform::ui

namespace tolvan {

struct KWCaptchaItem;
class KWKeyboardResize;

class KWCaptchaViewController : public KWViewController,
                                public platform::ui::TextFieldDelegate,
                                public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr const char* kFieldID = "captcha.field";
  static constexpr const char* kSubmitID = "captcha.submit";
  static constexpr const char* kRefreshID = "captcha.refresh";

  KWCaptchaViewController();
  ~KWCaptchaViewController() override;
  std::string className() const override { return "KWCaptchaViewController"; }

  // The screen at each Submit; completes when the screen goes away.
  rx::Signal<KWCaptchaViewController*> submittedCaptcha() const { return submitted_.signal(); }
  // A new picture; the answer empties and Submit waits for one. Counted
  // (the first picture, at loading, is not).
  void refreshCaptcha();
  // The key of the last picture received (none before the first).
  std::optional<std::string> captchaKey() const;
  std::string captchaText() const;
  void setBackgroundColor(platform::ui::Color color) { backgroundColor_ = color; }
  int refreshCount() const { return refreshCount_; }

  const std::shared_ptr<platform::ui::ImageView>& captchaImage() const { return captchaImage_; }
  const std::shared_ptr<platform::ui::TextField>& field() const { return field_; }
  const std::shared_ptr<platform::ui::Button>& submitButton() const { return submit_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // --- Delegates -----------------------------------------------------------------------
  bool gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                           const platform::ui::Touch& touch) override;

 private:
  void loadCaptcha();
  void didTapSubmit();
  void didTapToDismiss();
  void didChangeText();
  void showCaptcha(const KWCaptchaItem& item);

  std::optional<platform::ui::Color> backgroundColor_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::ImageView> captchaImage_;
  std::shared_ptr<platform::ui::Button> refresh_;
  std::shared_ptr<platform::ui::TextField> field_;
  std::shared_ptr<platform::ui::Button> submit_;
  std::shared_ptr<KWKeyboardResize> keyboardResize_;
  std::optional<std::string> captchaKey_;
  rx::Subject<KWCaptchaViewController*> submitted_;
  int refreshCount_ = 0;
};

}  // namespace tolvan
