/*
 * Builds the captcha form, asks the captcha service for a picture and sends itself through a
 * subject at each Submit. Loading and refreshing share one path: loadCaptcha resets the form and
 * sends the request, and showCaptcha stores the picture and its key when the answer arrives. The
 * text in the field decides whether Submit is enabled. Control handlers and the request hold the
 * screen weakly, so neither keeps it alive.
 */
#include "account/screens/signup/KWCaptchaViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "account/signup/KWCaptchaService.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWKeyboardShift.h"

namespace tolvan {
namespace {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::ControlEventEditingChanged;
using platform::ui::ControlEventTouchUpInside;
using platform::ui::ImageAssets;
using platform::ui::ImageView;
using platform::ui::Rect;

}  // namespace

KWCaptchaViewController::KWCaptchaViewController() = default;

KWCaptchaViewController::~KWCaptchaViewController() {
  // Subscribers receive a raw pointer to the screen; completion tells them that no more will come
  // and that the pointer is about to become invalid.
  submitted_.sendCompleted();
}

void KWCaptchaViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_security_check");
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWCaptchaViewController> weak = self;
  // Turns a member function into a control handler. A strong pointer here would make a cycle from
  // screen to control to handler and back. While an action runs, `me` holds the screen, so a
  // subscriber that pops it during Submit does not destroy it midway.
  auto on = [weak](void (KWCaptchaViewController::*action)()) {
    return [weak, action](Control&) {
      if (auto me = weak.lock()) ((*me).*action)();
    };
  };

  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  scrollView_->setBounces(false);
  view()->addSubview(scrollView_);

  captchaImage_ = std::make_shared<ImageView>(ImageAssets::shared().named("image_g_loading"));
  captchaImage_->setContentMode(platform::ui::ContentMode::Center);
  scrollView_->addSubview(captchaImage_);

  field_ = std::make_shared<platform::ui::TextField>();
  field_->setPlaceholder(kwPhraseOf(this, "ky_signup_captcha_placeholder"));
  field_->setKeyboardType(platform::ui::KeyboardType::NumberPad);
  field_->setBorderStyle(platform::ui::TextBorderStyle::RoundedRect);
  field_->setAccessibilityIdentifier(kFieldID);
  field_->setDelegate(self);
  field_->addTarget(weak, ControlEventEditingChanged, on(&KWCaptchaViewController::didChangeText));
  scrollView_->addSubview(field_);

  refresh_ = Button::make();
  refresh_->setImage(ImageAssets::shared().named("ele_nac_ic_refresh"));
  refresh_->setAccessibilityIdentifier(kRefreshID);
  refresh_->addTarget(weak, ControlEventTouchUpInside, on(&KWCaptchaViewController::refreshCaptcha));
  scrollView_->addSubview(refresh_);

  submit_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*submit_);
  submit_->setTitle(kwPhraseOf(this, "ky_bt_submit"));
  // The field starts empty, and Submit is enabled only while it holds text.
  submit_->setEnabled(false);
  submit_->setAccessibilityIdentifier(kSubmitID);
  submit_->addTarget(weak, ControlEventTouchUpInside, on(&KWCaptchaViewController::didTapSubmit));
  scrollView_->addSubview(submit_);

  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock()) me->didTapToDismiss();
  });
  // As the recognizer's delegate, the screen can refuse touches that fall on Submit.
  tap->setDelegate(self);
  view()->addGestureRecognizer(tap);
  keyboardResize_ = KWKeyboardResize::make(scrollView_);

  // setBackgroundColor only stores the colour and it is applied here alone, so it has to be called
  // before the view loads.
  if (backgroundColor_) view()->setBackgroundColor(*backgroundColor_);
  // Comes after the subviews are made, because it writes to the picture, the field and Submit.
  loadCaptcha();
  configureTheme();
}

void KWCaptchaViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Each frame builds on the one before, so the order matters. At a width of 320 the picture spans
  // x 100 to 220 and y 17 to 62, the refresh button starts at x 240, the field lies at y 91 to 133
  // and Submit starts at y 159.
  const Rect b = view()->bounds();
  scrollView_->setFrame(b);
  const double w = b.width();
  captchaImage_->setFrame({(w - 120) / 2, 17, 120, 45});
  refresh_->sizeToFit();
  const auto r = refresh_->frame();
  refresh_->setFrame({captchaImage_->frame().maxX() + 20, captchaImage_->frame().midY() - r.height() / 2,
                      r.width(), r.height()});
  field_->setFrame({25, captchaImage_->frame().maxY() + 29, std::max(0.0, w - 50), 42});
  submit_->setFrame({25, field_->frame().maxY() + 26, std::max(0.0, w - 50),
                     KWThemeRoundActionButton::actionButtonHeight()});
  // The content ends at the lower edge of Submit, so this has to follow its frame.
  scrollView_->setContentSize({scrollView_->frame().width(), submit_->frame().maxY()});
}

void KWCaptchaViewController::configureTheme() {
  KWViewController::configureTheme();
  // The theme may be applied before the view has loaded, when there is no picture view yet.
  if (captchaImage_) captchaImage_->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

void KWCaptchaViewController::refreshCaptcha() {
  ++refreshCount_;
  loadCaptcha();
}

void KWCaptchaViewController::loadCaptcha() {
  // Before loading there are no subviews to reset; viewDidLoad asks for the first picture itself.
  // A refresh that early is still counted.
  if (!isViewLoaded()) return;
  captchaImage_->setImage(ImageAssets::shared().named("image_g_loading"));
  captchaImage_->setContentMode(platform::ui::ContentMode::Center);
  // The old answer belongs to the old picture, so the field and Submit are reset together. The key
  // stays that of the last picture received until showCaptcha replaces it.
  field_->setText("");
  submit_->setEnabled(false);
  // An answer that comes after the screen is gone acts on nothing; the
  // last answer to arrive is the one shown.
  auto weak = platform::weakSelf(this);
  KWCaptchaService::sharedInstance().captcha([weak](const KWCaptchaItem& item) {
    if (auto me = weak.lock()) me->showCaptcha(item);
  });
}

// Picture and key change together, so captchaKey goes with the picture on show. The picture is
// stretched to its 120 by 45 frame, while the loading image is centred at its own size.
void KWCaptchaViewController::showCaptcha(const KWCaptchaItem& item) {
  captchaImage_->setImage(item.captcha);
  captchaImage_->setContentMode(platform::ui::ContentMode::ScaleToFill);
  captchaKey_ = item.key;
}

std::optional<std::string> KWCaptchaViewController::captchaKey() const {
  return captchaKey_;
}

std::string KWCaptchaViewController::captchaText() const {
  // Empty before the view loads, when there is no field.
  return field_ ? field_->text() : std::string();
}

void KWCaptchaViewController::didChangeText() {
  // One character is enough; length and content are not checked.
  submit_->setEnabled(!field_->text().empty());
}

void KWCaptchaViewController::didTapSubmit() {
  field_->resignFirstResponder();
  // Comes last, and no member is used after it, since a subscriber may close the screen in
  // response.
  submitted_.sendNext(this);
}

void KWCaptchaViewController::didTapToDismiss() {
  field_->resignFirstResponder();
}

bool KWCaptchaViewController::gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                                                  const platform::ui::Touch& touch) {
  // A tap on Submit is never taken for a dismiss tap.
  return !submit_ || !submit_->bounds().contains(touch.locationInView(submit_.get()));
}

}  // namespace tolvan
