/*
 * Builds and lays out the avatar button, its explaining labels, the nickname field and Next, and
 * hands the user's input to the presenter. viewDidLoad makes the controls without frames, and
 * viewDidLayoutSubviews places them from the current bounds. The nickname passes two checks: one
 * before an edit is applied and one after the text has changed, for text that got past the first.
 * The chosen image comes back through the presenter, is kept in image_ and goes out together with
 * the nickname when Next is tapped.
 */
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/screens/signup/KWSignUpMobileNewAccountModulePresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Utf16.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/ViewHud.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

using namespace platform::ui;

namespace {
constexpr double kAvatarSide = 64;
}  // namespace

KWSignUpMobileNewAccountModuleViewController::~KWSignUpMobileNewAccountModuleViewController() {
  // The presenter holds the wireframe strongly and the wireframe was given the presenter, so this
  // loop has to be cut when the screen goes. A screen made alone has no presenter.
  if (presenter_) presenter_->releaseWireframe();
}

void KWSignUpMobileNewAccountModuleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_new_account");
  navigationItem().setHidesBackButton(true);
  navigationItem().setLeftBarButtonItem(nullptr);
  auto common = kwAppThemeOf(this)->common();
  auto self = platform::sharedSelf(this);
  // The button and gesture closures take this weak pointer: the screen owns those controls, and a
  // strong capture would keep the screen alive through its own children.
  std::weak_ptr<KWSignUpMobileNewAccountModuleViewController> weak = self;

  scrollView_ = std::make_shared<ScrollView>();
  view()->addSubview(scrollView_);

  avatarButton_ = Button::make();
  avatarButton_->setImage(ImageAssets::shared().named("frame_signUpSelectAvatar"));
  avatarButton_->setClipsToBounds(true);
  avatarButton_->setAccessibilityIdentifier(kAvatarID);
  avatarButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapAvatar();
  });
  scrollView_->addSubview(avatarButton_);

  detailContainer_ = std::make_shared<View>();
  selectAvatarLabel_ = std::make_shared<Label>();
  selectAvatarLabel_->setText(kwPhraseOf(this, "ky_label_select_avatar"));
  selectAvatarLabel_->setFont(KWTheme::fontOfSize(16));
  selectAvatarLabel_->setTextColor(common->primaryTextColor());
  infoAvatarLabel_ = std::make_shared<Label>();
  infoAvatarLabel_->setText(kwPhraseOf(this, "ky_label_select_avatar_info"));
  infoAvatarLabel_->setFont(KWTheme::fontOfSize(12));
  infoAvatarLabel_->setTextColor(common->primaryLighterTextColor());
  // Zero lets the text wrap onto as many lines as it needs; the layout measures the resulting
  // height.
  infoAvatarLabel_->setNumberOfLines(0);
  detailContainer_->addSubview(selectAvatarLabel_);
  detailContainer_->addSubview(infoAvatarLabel_);
  scrollView_->addSubview(detailContainer_);

  textField_ = KWSignupTextField::create();
  textField_->setPlaceholder(kwPhraseOf(this, "ky_label_nickname"));
  textField_->setDelegate(self);
  textField_->field()->setAccessibilityIdentifier(kNicknameID);
  scrollView_->addSubview(textField_);

  nextButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*nextButton_);
  nextButton_->setTitle(kwPhraseOf(this, "ky_bt_next"));
  nextButton_->setAccessibilityIdentifier(kNextID);
  nextButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapNext();
  });
  scrollView_->addSubview(nextButton_);

  // A tap beside the field takes the keyboard away; Next keeps its own taps.
  tap_ = std::make_shared<TapGestureRecognizer>();
  tap_->addAction([weak](GestureRecognizer&) {
    if (auto me = weak.lock()) me->textField_->resignFirstResponder();
  });
  tap_->setDelegate(self);
  scrollView_->addGestureRecognizer(tap_);
  // The controls have no frames yet; this asks for the layout pass that sets them.
  view()->setNeedsLayout();
}

void KWSignUpMobileNewAccountModuleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect bounds = view()->bounds();
  scrollView_->setFrame(bounds);
  const double top = view()->safeAreaInsets().top;
  // Each frame below builds on the one before, so the order matters. With a width of 375 the
  // avatar ends at x 84, the details start at 94 and are 271 wide, and the field and Next are 325
  // wide. The field starts at top + 104 and Next at top + 168.
  avatarButton_->setFrame({20, top + 20, kAvatarSide, kAvatarSide});
  // Half the side as radius makes the button a circle; the picture is cut to it because the button
  // clips to its bounds.
  avatarButton_->layer()->setCornerRadius(kAvatarSide / 2);
  const double detailX = avatarButton_->frame().maxX() + 10;
  // Bounds narrower than the margins, such as an empty view, would give a negative width, so it
  // stops at zero.
  const double detailWidth = std::max(0.0, bounds.width() - 10 - detailX);
  const Size select = selectAvatarLabel_->sizeThatFits({detailWidth, 1000});
  const Size info = infoAvatarLabel_->sizeThatFits({detailWidth, 1000});
  selectAvatarLabel_->setFrame({0, 0, detailWidth, select.height});
  infoAvatarLabel_->setFrame({0, select.height + 4, detailWidth, info.height});
  const double detailHeight = select.height + 4 + info.height;
  // Centres the two labels as one block on the avatar's middle: a block 40 high starts 20 above
  // it.
  detailContainer_->setFrame(
      {detailX, avatarButton_->frame().midY() - detailHeight / 2, detailWidth, detailHeight});
  const double w = std::max(0.0, bounds.width() - 50);
  textField_->setFrame({25, avatarButton_->frame().maxY() + 20, w, 44});
  nextButton_->setFrame(
      {25, textField_->frame().maxY() + 20, w, KWThemeRoundActionButton::actionButtonHeight()});
  scrollView_->setContentSize({bounds.width(), nextButton_->frame().maxY()});
}

void KWSignUpMobileNewAccountModuleViewController::setImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  // The button exists only after viewDidLoad; an earlier call just stores the image.
  if (avatarButton_ && image_) avatarButton_->setImage(image_);
}

void KWSignUpMobileNewAccountModuleViewController::viewHudShowLoadingInView() {
  // One loading HUD at a time, without a time-out.
  hudShowLoadingInView(*view());
}

// The interactor also calls this with no HUD shown before, when there is neither a nickname nor an
// avatar to save and it launches at once.
void KWSignUpMobileNewAccountModuleViewController::viewHudHideInView() {
  hudHideInView(*view());
}

bool KWSignUpMobileNewAccountModuleViewController::textFieldShouldChangeCharactersInRange(
    KWSignupTextField& field, TextRange range, const std::string& replacement) {
  // The range counts UTF-16 units while the limit counts UTF-8 bytes, so the edit is tried on a
  // UTF-16 copy and the result is converted back to be measured.
  std::u16string text = utf8ToUtf16(field.text());
  const TextRange clamped = range.clampedTo(static_cast<uint32_t>(text.size()));
  text.replace(clamped.location, clamped.length, utf8ToUtf16(replacement));
  size_t total = utf16ToUtf8(text).size();
  if (auto marked = field.field()->markedTextRange()) total += marked->length;
  // The limit itself is refused: with 31 bytes in the field nothing more can be typed, as one more
  // letter makes 32. A replacement that is too long is refused whole, not shortened.
  return total < kNicknameBytes;
}

void KWSignUpMobileNewAccountModuleViewController::textFieldDidChangeText(KWSignupTextField& field,
                                                                          const std::string& text) {
  // Text still being composed is left alone, since replacing it would disturb the input method.
  // Exactly 32 bytes are accepted here, one more than typing allows.
  if (text.size() <= kNicknameBytes || field.field()->markedTextRange()) return;
  // Text an input method committed can pass the typing limit: cut it back at a
  // character boundary and keep where the cursor was.
  const TextRange selected = field.field()->selectedRange();
  const std::string cut = substringToByteLength(text, kNicknameBytes, StringEncoding::UTF8);
  field.setText(cut);
  // The selection was read before setText and may now lie past the end. Eleven characters of three
  // bytes each make 33 bytes and are cut to ten, so a cursor at 11 moves to 10.
  field.field()->setSelectedRange(selected.clampedTo(static_cast<uint32_t>(utf8ToUtf16(cut).size())));
}

// Lays out at once instead of in the next pass, so that the frame changes fall inside the caller's
// animation.
void KWSignUpMobileNewAccountModuleViewController::refreshLayoutDuringAnimation() {
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

bool KWSignUpMobileNewAccountModuleViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&,
                                                                                       const Touch& touch) {
  // The touch is converted to the button's own coordinates, so the test holds at any scroll
  // position.
  return !nextButton_->bounds().contains(touch.locationInView(nextButton_.get()));
}

void KWSignUpMobileNewAccountModuleViewController::didTapAvatar() {
  textField_->resignFirstResponder();
  // Without a choice the account starts with the default avatar.
  if (presenter_) presenter_->didTapAvatarFrom(*this);
}

void KWSignUpMobileNewAccountModuleViewController::didTapNext() {
  textField_->resignFirstResponder();
  // Leaves before Next is disabled, so a screen without a presenter keeps a working button.
  if (!presenter_) return;
  // One save per account: a second tap would save again and launch twice.
  // The save always ends in the launch, which replaces this screen.
  nextButton_->setEnabled(false);
  // The image may be null and the name empty; the interactor skips whichever is absent.
  presenter_->didTapNextWithImage(image_, textField_->text());
}

}  // namespace tolvan
