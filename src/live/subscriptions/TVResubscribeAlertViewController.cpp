/*
 * Shows a modal card with a round picture, a title, a message and two buttons, and passes button
 * taps to a weakly held delegate. Construction has two steps: the constructor creates and styles
 * the views, then setUp does what needs a shared owner, namely wiring the taps and registering the
 * alert as its own transitioning delegate. The view tree is put together in viewDidLoad, and each
 * layout pass derives the card's height from the measured texts. Colours are applied in setUp and
 * again once the view has loaded, because the backdrop can be coloured only then.
 */
#include "live/subscriptions/TVResubscribeAlertViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWTransformAnimator.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::View;

namespace {

// Sets what the two buttons have in common. Colours are left to configureTheme, so they follow the
// theme.
std::shared_ptr<platform::ui::Button> alertButton(const std::string& title, const char* id) {
  auto button = platform::ui::Button::make();
  button->setTitle(title);
  button->titleLabel()->setFont(KWTheme::fontOfSize(14));
  button->setAccessibilityIdentifier(id);
  return button;
}

}  // namespace

std::shared_ptr<TVResubscribeAlertViewController> TVResubscribeAlertViewController::initWithProfilePic(
    const std::string& profilePic, std::string title, platform::ui::AttributedString content,
    std::weak_ptr<TVResubscribeAlertViewControllerDelegate> delegate) {
  auto alert = KWViewController::make<TVResubscribeAlertViewController>(
      profilePic, std::move(title), std::move(content), std::move(delegate));
  // Has to come after make: setUp asks for a shared pointer to the alert, which does not exist
  // while the constructor is still running.
  alert->setUp(profilePic);
  return alert;
}

// The picture's address is unnamed and unused here; setUp receives it separately and loads the
// picture.
TVResubscribeAlertViewController::TVResubscribeAlertViewController(
    const std::string&, std::string title, platform::ui::AttributedString content,
    std::weak_ptr<TVResubscribeAlertViewControllerDelegate> delegate)
    : animator_(std::make_shared<KWTransformAnimator>()),
      alertView_(std::make_shared<View>()),
      alertBody_(std::make_shared<View>()),
      iconBorder_(std::make_shared<View>()),
      icon_(std::make_shared<platform::ui::ImageView>()),
      lblTitle_(std::make_shared<platform::ui::Label>()),
      lblContent_(std::make_shared<platform::ui::Label>()),
      btnContainer_(std::make_shared<View>()),
      btnResubscribe_(
          alertButton(kwPhraseOf(this, "ky_resubscribe"), "TVResubscribeAlertViewController.resubscribe")),
      btnCancel_(alertButton(kwPhraseOf(this, "ky_bt_cancel"), "TVResubscribeAlertViewController.cancel")),
      delegate_(std::move(delegate)) {
  // The animator gets the card holder, not the controller's root view, which carries the faded
  // backdrop.
  animator_->setTransformView(alertView_);
  alertBody_->layer()->setCornerRadius(3);
  alertBody_->setClipsToBounds(true);
  // Half of the ring's full side makes it a circle: 87 / 2 + 3 = 46.5, and the ring is 93 wide.
  iconBorder_->layer()->setCornerRadius(kIconSize / 2 + kIconBorder);
  iconBorder_->setClipsToBounds(true);
  icon_->layer()->setCornerRadius(kIconSize / 2);
  icon_->setClipsToBounds(true);
  lblTitle_->setText(std::move(title));
  lblTitle_->setFont(KWTheme::fontOfSize(16));
  lblTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Only the line spacing is added: the message keeps its own colours.
  platform::ui::TextAttributes spaced;
  platform::ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 2;
  paragraph.alignment = platform::ui::TextAlignment::Center;
  spaced.paragraphStyle = paragraph;
  // The range counts UTF-16 units, not bytes or visible characters, so an emoji may take two. It
  // spans the whole message and must be computed before the text is moved into the label below.
  content.addAttributes(spaced, {0, static_cast<uint32_t>(content.utf16().size())});
  lblContent_->setFont(KWTheme::fontOfSize(14));
  // Zero lifts the line limit, so the message can wrap to as many lines as the layout measures.
  lblContent_->setNumberOfLines(0);
  lblContent_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblContent_->setAttributedText(std::move(content));
  btnContainer_->layer()->setCornerRadius(kButtonHeight / 2);
  btnContainer_->layer()->setBorderWidth(KWTheme::pixel());
  btnContainer_->setClipsToBounds(true);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

TVResubscribeAlertViewController::~TVResubscribeAlertViewController() = default;

// Call once per alert: a second call would register a second pair of tap handlers, and each tap
// would be reported twice.
void TVResubscribeAlertViewController::setUp(const std::string& profilePic) {
  auto self = platform::sharedSelf(this);
  setTransitioningDelegate(self);
  // The alert owns the buttons and the buttons own their actions, so a strong capture would be a
  // cycle that keeps the alert alive for good.
  std::weak_ptr<TVResubscribeAlertViewController> weak = self;
  lifetime_.add(
      btnCancel_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto s = weak.lock()) s->didTapCancel();
      }));
  lifetime_.add(
      btnResubscribe_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto s = weak.lock()) s->didTapResubscribe();
      }));
  // Shown at once and also handed to the loader, so the circle is filled while the picture is on
  // its way.
  auto placeholder = kwThemesOf(*this)->app()->avatar()->iconDefault();
  icon_->setImage(placeholder);
  // A text that is no URL keeps the default avatar.
  if (auto url = platform::URL::parse(profilePic))
    kw_setImageWithURLPlaceholderImageRetryMechanism(icon_, url, placeholder, KWImageRetryWhenReachable);
  configureTheme();
}

void TVResubscribeAlertViewController::didTapCancel() {
  if (auto d = delegate_.lock()) d->tvResubscribeAlertViewControllerDidTapCancel(*this);
}

void TVResubscribeAlertViewController::didTapResubscribe() {
  if (auto d = delegate_.lock()) d->tvResubscribeAlertViewControllerDidTapSubscribe(*this);
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
TVResubscribeAlertViewController::animationControllerForPresentedController(platform::ui::ViewController&,
                                                                            platform::ui::ViewController&,
                                                                            platform::ui::ViewController&) {
  // One animator serves both directions, so the flag has to be set before each hand-out; otherwise
  // it would keep the direction of the previous transition.
  animator_->setIsPresenting(true);
  return animator_;
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
TVResubscribeAlertViewController::animationControllerForDismissedController(platform::ui::ViewController&) {
  animator_->setIsPresenting(false);
  return animator_;
}

void TVResubscribeAlertViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(alertView_);
  alertView_->addSubview(alertBody_);
  // Ring and picture are siblings of the card, not its children: the card clips to its bounds and
  // would cut off their upper half. Adding them after the card draws them on top of it, the
  // picture above its ring.
  alertView_->addSubview(iconBorder_);
  alertView_->addSubview(icon_);
  alertBody_->addSubview(lblTitle_);
  alertBody_->addSubview(lblContent_);
  alertBody_->addSubview(btnContainer_);
  btnContainer_->addSubview(btnCancel_);
  btnContainer_->addSubview(btnResubscribe_);
  configureTheme();
}

void TVResubscribeAlertViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // For a view 375 wide the card gets 375 - 76 = 299, the texts 299 - 80 = 219 and the button bar
  // 299 - 44 = 255. The clamps to zero keep a very narrow view from producing negative widths.
  const double aw = std::max(0.0, b.width() - 2 * kAlertMargin);
  const double ring = kIconSize + 2 * kIconBorder;
  // The card starts at the picture's vertical centre, so the picture stands half above it.
  const double cardTop = kIconBorder + kIconSize / 2;
  const double textW = std::max(0.0, aw - 2 * kTextMargin);
  const double titleH = lblTitle_->sizeThatFits({textW, 0}).height;
  const double contentH = lblContent_->sizeThatFits({textW, 0}).height;
  // These positions count from the top of alertView_, ring included. With a title 20 high and a
  // message 40 high: title at 93 + 14 = 107, message at 139, bar at 203, total height 203 + 44 +
  // 22 = 269.
  const double titleY = ring + 14;
  const double contentY = titleY + titleH + 12;
  const double barY = contentY + contentH + 24;
  const double ah = barY + kButtonHeight + kButtonMargin;
  alertView_->setFrame({kAlertMargin, (b.height() - ah) / 2, aw, ah});
  iconBorder_->setFrame({(aw - ring) / 2, 0, ring, ring});
  icon_->setFrame({(aw - ring) / 2 + kIconBorder, kIconBorder, kIconSize, kIconSize});
  alertBody_->setFrame({0, cardTop, aw, ah - cardTop});
  // Children of the card subtract cardTop (3 + 43.5 = 46.5) to get into its coordinates, so a
  // title at 107 lands at 60.5.
  lblTitle_->setFrame({kTextMargin, titleY - cardTop, textW, titleH});
  lblContent_->setFrame({kTextMargin, contentY - cardTop, textW, contentH});
  const double barW = std::max(0.0, aw - 2 * kButtonMargin);
  btnContainer_->setFrame({kButtonMargin, barY - cardTop, barW, kButtonHeight});
  // One pixel between the two halves shows the bar's colour as a divider.
  const double px = KWTheme::pixel();
  // With a bar of 255 and a pixel of 0.5, each half is 127.25 wide and the second starts at
  // 127.75, ending exactly at 255.
  const double half = std::max(0.0, (barW - px) / 2);
  btnCancel_->setFrame({0, 0, half, kButtonHeight});
  btnResubscribe_->setFrame({half + px, 0, half, kButtonHeight});
}

void TVResubscribeAlertViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto& app = *kwThemesOf(*this)->app();
  const auto& popover = *app.popover();
  // The guard leaves the root view alone until it is loaded; viewDidLoad calls this method again
  // to colour it.
  if (isViewLoaded()) view()->setBackgroundColor(popover.fadedBGColor());
  alertBody_->setBackgroundColor(popover.bgColor());
  iconBorder_->setBackgroundColor(popover.bgColor());
  lblTitle_->setTextColor(popover.primaryTextColor());
  btnContainer_->setBackgroundColor(popover.separatorColor());
  btnContainer_->layer()->setBorderColor(popover.separatorColor());
  btnCancel_->setTitleColor(popover.primaryTextColor());
  // Both buttons are filled with the card's colour, so the bar's separator colour stays visible
  // only in the gap between them and along the border.
  btnCancel_->setBackgroundColor(popover.bgColor());
  btnResubscribe_->setTitleColor(app.live()->actionColor());
  btnResubscribe_->setBackgroundColor(popover.bgColor());
}

}  // namespace tolvan
