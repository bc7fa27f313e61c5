#pragma once
// Stand-in of the account screens' captcha screen until the sign-up part
// builds it: it says that the captcha comes later, and offers what a login
// flow needs of it (the submissions, a refresh, the key and the text).

#include <string>

#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWCaptchaViewController;

class KWCaptchaViewController : public KWPlaceholderViewController {
 public:
  KWCaptchaViewController() : KWPlaceholderViewController("KWCaptchaViewController", "Captcha") {}
  ~KWCaptchaViewController() override { submitted_.sendCompleted(); }

  // The screen at each submission; completes when it goes away.
  rx::Signal<KWCaptchaViewController*> submittedCaptcha() const { return submitted_.signal(); }
  // A new captcha: the entry empties.
  void refreshCaptcha() {
    ++refreshCount_;
    captchaText_.clear();
  }
  int refreshCount() const { return refreshCount_; }
  const std::string& captchaKey() const { return captchaKey_; }
  const std::string& captchaText() const { return captchaText_; }
  // What the real screen's image and entry will give; the stand-in is told.
  void setCaptcha(std::string key, std::string text) {
    captchaKey_ = std::move(key);
    captchaText_ = std::move(text);
  }
  void submit() { submitted_.sendNext(this); }

 private:
  rx::Subject<KWCaptchaViewController*> submitted_;
  std::string captchaKey_, captchaText_;
  int refreshCount_ = 0;
};

}  // namespace tolvan
