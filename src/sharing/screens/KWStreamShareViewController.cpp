/*
 * Keeps the sheet's two presentations in step with the device's orientation and turns a chosen
 * target into a share. The orientation sets shareMode_, and the layout methods read it to place
 * the panel, the dimming and the overlay; they run both from a turn and from the view's layout
 * pass. Both views feed one subscription that ends in didChoose, which dismisses the sheet first
 * and shares in the dismissal's completion. Callbacks stored in the sheet hold it weakly to avoid
 * a cycle, while a share in progress holds it strongly.
 */
#include "sharing/screens/KWStreamShareViewController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "live/KWTVManager.h"
#include "live/player/KWStreamShareViewControllerDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "sharing/KWShareManager.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "sharing/screens/KWStreamShareAlertView.h"
#include "sharing/screens/KWStreamShareAnimator.h"
#include "sharing/screens/KWStreamShareModel.h"
#include "sharing/screens/KWStreamShareOverlayView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Color;

std::shared_ptr<KWStreamShareViewController> KWStreamShareViewController::create(KWScreenContext context,
                                                                                 int64_t startingOrientation,
                                                                                 uint64_t channelID) {
  auto sheet =
      KWViewController::make<KWStreamShareViewController>(std::move(context), startingOrientation, channelID);
  sheet->setTransitioningDelegate(std::static_pointer_cast<KWStreamShareViewController>(sheet->shared()));
  std::weak_ptr<KWStreamShareViewController> weak = sheet;
  sheet->orientationObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kDeviceOrientationDidChangeNotification, nullptr,
      [weak](const platform::Notification& n) {
        auto self = weak.lock();
        const auto& info = n.userInfo();
        const char* key = platform::ui::kDeviceOrientationKey;
        // The key and its type are checked before the read: operator[] on a const json object is
        // undefined for a missing key, and get<int64_t>() throws on a value that is no number.
        if (self && info.is_object() && info.contains(key) && info[key].is_number_integer())
          self->orientationDidChange(info[key].get<int64_t>());
      });
  return sheet;
}

KWStreamShareViewController::KWStreamShareViewController(KWScreenContext context, int64_t startingOrientation,
                                                         uint64_t channelID)
    : context_(std::move(context)), channelID_(channelID) {
  setOrientation(startingOrientation);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

KWStreamShareViewController::~KWStreamShareViewController() = default;

void KWStreamShareViewController::orientationDidChange(int64_t deviceOrientation) {
  // No orientation, face up and face down leave the sheet as it is.
  if (deviceOrientation >= 1 && deviceOrientation <= 4) setOrientation(deviceOrientation);
}

void KWStreamShareViewController::setOrientation(int64_t orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  // 3 and 4 are the sideways orientations and select the overlay (0), other values the panel (1).
  // A turn from 3 to 4 keeps the mode but still lays out again, because the overlay has to turn
  // the other way.
  shareMode_ = orientation == 3 || orientation == 4 ? 0 : 1;
  // This also ends the call made from the constructor, where no shared pointer owns the sheet yet
  // and a weak one could not be taken.
  if (!isViewLoaded()) return;
  // The overlay gets its new frame and turn at once, outside the animation. What animates is the
  // panel's slide, the dimming and the overlay's fade.
  layoutOverlay();
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(kSwitchDuration, [weak] {
    if (auto self = weak.lock()) {
      self->layoutAlert();
      self->overlayAlpha();
    }
  });
}

void KWStreamShareViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  const auto models = KWStreamShareModel::sheetModels(context_);
  alertView_ = KWStreamShareAlertView::create(models);
  overlayView_ = KWStreamShareOverlayView::create(models);
  std::weak_ptr<KWStreamShareViewController> weak = platform::weakSelf(this);
  // Either view can send the choice. An error from either one ends the merged stream and dismisses
  // the sheet without a share.
  choices_ = alertView_->didChoosePlatform()
                 .merge(overlayView_->didChoosePlatform())
                 .subscribe(
                     [weak](const int32_t& platform) {
                       if (auto self = weak.lock()) self->didChoose(platform);
                     },
                     [weak](const rx::Error&) {
                       if (auto self = weak.lock()) self->didTapDismiss();
                     });
  view()->addSubview(alertView_);
  view()->addSubview(overlayView_);
  dismissTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  dismissTap_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapDismiss();
  });
  view()->addGestureRecognizer(dismissTap_);
}

void KWStreamShareViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  layoutAlert();
  layoutOverlay();
  overlayAlpha();
}

void KWStreamShareViewController::overlayAlpha() {
  if (overlayView_) overlayView_->setAlpha(shareMode_ == 0 ? 1 : 0);
}

void KWStreamShareViewController::layoutAlert() {
  if (!alertView_) return;
  if (shareMode_ != 1) {
    hideAlertForAnimation();
    return;
  }
  const auto b = view()->bounds();
  view()->setBackgroundColor(Color::white(0, 0.35));
  const double height = KWStreamShareAlertView::requiredHeight();
  alertView_->setFrame({{0, b.height() - height}, {b.width(), height}});
}

// Parks the panel right below the bottom edge at its full height, so that layoutAlert can slide it
// up: in an 800-point view a 200-point panel would go from y = 800 to 600. It doesn't check
// shareMode_, so a call while upright also sets the darker dimming until layoutAlert runs again.
void KWStreamShareViewController::hideAlertForAnimation() {
  if (!alertView_) return;
  const auto b = view()->bounds();
  view()->setBackgroundColor(Color::white(0, 0.75));
  alertView_->setFrame({{0, b.height()}, {b.width(), KWStreamShareAlertView::requiredHeight()}});
}

void KWStreamShareViewController::layoutOverlay() {
  if (!overlayView_) return;
  const auto b = view()->bounds();
  // The turn is cleared before the frame is set; an old quarter turn would otherwise mix into the
  // new size.
  overlayView_->setTransform(AffineTransform::identity());
  if (shareMode_ == 1) {
    overlayView_->setFrame(b);
    return;
  }
  // Drawn in landscape over the upright screen: the view's height as width,
  // its centre moved onto the screen's, a quarter turn.
  const double W = b.width(), H = b.height();
  // In a 400 × 800 view the overlay is laid out as 800 × 400 with its centre at (400, 200). The
  // translation of (-200, 200) brings it to (200, 400), the view's centre, and the quarter turn
  // about that point makes it cover the view. Orientation 3 turns it one way, 4 the other.
  overlayView_->setFrame({{0, 0}, {H, W}});
  overlayView_->layoutIfNeeded();
  overlayView_->setTransform(AffineTransform::translation(W / 2 - H / 2, H / 2 - W / 2)
                                 .rotated(orientation_ == 3 ? M_PI / 2 : -M_PI / 2));
}

void KWStreamShareViewController::didTapDismiss() {
  if (auto* presenting = presentingViewController(); presenting && !isBeingDismissed())
    presenting->dismissViewController(true);
}

void KWStreamShareViewController::didChoose(int32_t platform) {
  auto* presenting = presentingViewController();
  // Once the dismissal has begun, a second tap is dropped, so one sheet starts one share.
  if (!presenting || isBeingDismissed()) return;
  auto delegate = delegate_;
  auto returnTo = vcToReturnTo_;
  const uint64_t channelID = channelID_;
  // Held until the share has its answer: the sheet is gone by then.
  auto self = platform::sharedSelf(this);
  auto services = context_.port<KWSharingScreenServices>();
  presenting->dismissViewController(true, [self, services, delegate, returnTo, channelID, platform] {
    auto manager = services ? services->shareManager() : nullptr;
    auto live = services ? services->liveManager() : nullptr;
    if (!manager || !live) return;
    KWShareURLItem item(live->shareURLForChannel(channelID), static_cast<KWShareItemPlatform>(platform),
                        KWTVManager::liveAppID);
    item.manuallyShowHUD = true;
    // The screen to return to is held weakly: if it is gone or no longer in a navigation
    // controller, nothing is popped. The empty signal completes without a value.
    item.onBackAfterInviteSent = [returnTo](bool back) {
      if (back) {
        auto screen = returnTo.lock();
        if (auto* nav = screen ? screen->navigationController() : nullptr)
          (void)nav->popToViewController(screen.get(), true);
      }
      return rx::Signal<rx::Unit>::empty();
    };
    item.inviteSentOpts = KWGameInviteSentViewOpts{kwPhraseOf(self->context_, "ky_back_to_channel"),
                                                   kwPhraseOf(self->context_, "ky_stay_in_chat")};
    // Success is reported here for a copied link alone, in the view the delegate gives, since the
    // sheet's own has been dismissed; without a delegate or a view nothing shows. Detaching lets
    // the share run on with no subscription stored in the sheet.
    manager->shareURL(item)
        .subscribe(
            [self, delegate, platform](const rx::Unit&) {
              if (platform != KWShareItemPlatformCopyLink) return;
              auto d = delegate.lock();
              if (auto* hudView = d ? d->viewForSuccessHUDForShareVC(*self) : nullptr)
                hudShowSuccessInView(*hudView, kwPhraseOf(self->context_, "ky_link_copied"));
            },
            [](const rx::Error&) {})
        .detach();
  });
}

}  // namespace tolvan
