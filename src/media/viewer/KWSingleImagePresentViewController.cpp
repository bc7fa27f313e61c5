/*
 * Shows one picture over a dark veil, with zooming, a close button and a long press that offers to
 * save it. viewDidLoad builds the views and picks the loader that fetches the picture; the layout
 * pass then gives the picture the whole view. A tap and the close button both end in
 * tappedDismiss, which handles a presented and a pushed screen differently. Saving goes from
 * longPress through an action sheet to saveImage, and both check first that a real picture is
 * shown.
 */
#include "media/viewer/KWSingleImagePresentViewController.h"

#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/screens/KWImageURLZoomScrollView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::GestureRecognizer;
using platform::ui::Rect;

// An empty `loader` means the hub's image manager is used, as decided in viewDidLoad.
// `presentorStyle` is kept for the presenting controller, which gets it back on dismissal. This
// screen's own style is set here because it must be in place before it is presented.
KWSingleImagePresentViewController::KWSingleImagePresentViewController(
    KWScreenContext context, std::string imageURL, platform::ui::ModalPresentationStyle presentorStyle,
    Loader loader)
    : context_(std::move(context)),
      imageURL_(std::move(imageURL)),
      presentorStyle_(presentorStyle),
      loader_(std::move(loader)) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::OverFullScreen);
}

void KWSingleImagePresentViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::fromRGBHex(0x0a0b0e).withAlpha(0.8));
  auto loader = loader_;
  if (!loader) {
    // Held weakly, so a loader kept by the picture view does not keep the hub alive.
    std::weak_ptr<KWClientStream> weakHub = context_.hub();
    // Without a hub or a manager the loader stays empty and is passed on like that.
    if (auto hub = weakHub.lock(); hub && hub->manager<KWImageManager>())
      loader = [weakHub](const std::string& url,
                         std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
        auto h = weakHub.lock();
        auto manager = h ? h->manager<KWImageManager>() : nullptr;
        // The hub may have gone since the loader was made; answering with no picture keeps the
        // caller from waiting for good.
        if (!manager) return done(nullptr);
        manager->imageCompletion(url, std::move(done));
      };
  }
  imageView_ = KWImageURLZoomScrollView::create(imageURL_, loader);
  view()->addSubview(imageView_);
  deleteButton_ = std::make_shared<KWLayoutableButton>();
  auto icon = platform::ui::ImageAssets::shared().named("brightness_nav_ic_cancel");
  // The template mode lets the tint colour below decide the icon's colour. Without the asset the
  // button still works, only with no picture.
  if (icon)
    deleteButton_->setImage(icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
  // White on the dark veil in either theme.
  deleteButton_->setTintColor(platform::ui::Color::white(1));
  deleteButton_->setAccessibilityIdentifier(kCloseButtonID);
  // The controller owns the button, so a strong pointer in the button's action would keep both
  // alive.
  auto weak = platform::weakSelf(this);
  deleteButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->tappedDismiss();
  });
  view()->addSubview(deleteButton_);
  auto self = platform::sharedSelf(this);
  longPress_ = std::make_shared<platform::ui::LongPressGestureRecognizer>();
  longPress_->addTarget<KWSingleImagePresentViewController>(
      self, [](KWSingleImagePresentViewController& s, GestureRecognizer& g) { s.longPress(g); });
  view()->addGestureRecognizer(longPress_);
  tap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap_->addTarget<KWSingleImagePresentViewController>(
      self, [](KWSingleImagePresentViewController& s, GestureRecognizer& g) {
        // Acts once the tap is complete, not on other states the recognizer may report.
        if (g.state() == GestureRecognizer::State::Ended) s.tappedDismiss();
      });
  view()->addGestureRecognizer(tap_);
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

// Relies on the views made in viewDidLoad. The picture's area is given in its own coordinates and
// so starts at zero, while the button is placed 45 points in from the right edge.
void KWSingleImagePresentViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // The whole view is the area the picture fits and pans in (given at once:
  // an area still taken from an earlier, empty frame would squeeze it).
  imageView_->setFrame(b);
  imageView_->setTargetArea(Rect{0, 0, b.width(), b.height()});
  deleteButton_->setFrame(Rect{b.maxX() - 45, 30, kCloseButtonSide, kCloseButtonSide});
}

// The earlier style goes back at the moment of dismissal, not before.
void KWSingleImagePresentViewController::tappedDismiss() {
  // Having a presenting controller tells the two cases apart. With neither that nor a navigation
  // controller, nothing happens.
  auto* presenting = presentingViewController();
  if (!presenting) {
    // Pushed by a route rather than presented: it leaves its stack.
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  presenting->setModalPresentationStyle(presentorStyle_);
  presenting->dismissViewController(true);
}

// False before the picture view exists, while it has no picture, and when it shows the
// broken-picture asset, so that placeholder is not offered for saving.
bool KWSingleImagePresentViewController::showsDownloadedImage() const {
  const auto& shown = imageView_ ? imageView_->image() : nullptr;
  return shown && shown != platform::ui::ImageAssets::shared().named("icon_broken_picture");
}

void KWSingleImagePresentViewController::longPress(GestureRecognizer& recognizer) {
  // A long press goes on reporting states while the finger moves and lifts; reacting to the first
  // alone opens a single sheet.
  if (recognizer.state() != GestureRecognizer::State::Began || !showsDownloadedImage()) return;
  auto weak = platform::weakSelf(this);
  auto sheet = KWActionViewController::create();
  sheet->addButtonWithTitle(kwPhraseOf(context_, "ky_action_photos_save_phone"), [weak] {
    if (auto self = weak.lock()) self->saveImage();
  });
  sheet->addCancel();
  presentViewController(sheet, true);
}

void KWSingleImagePresentViewController::saveImage() {
  // Checked again because the picture may have changed while the sheet was open.
  if (!showsDownloadedImage()) return;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // Takes the result of either path below. If the screen has been closed meanwhile there is no
  // view left to show a message in, so it just returns.
  auto done = [weak](std::optional<std::string>, std::optional<platform::Error> error) {
    auto self = weak.lock();
    if (!self) return;
    if (error)
      hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "hud_failed_to_save_image"));
    else
      hudShowSuccessInView(*self->view(), kwPhraseOf(self->context_, "hud_saved_to_phone"));
  };
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWImageManager>() : nullptr;
  // A default error is still an error here: the optional holds a value, so the failure message
  // follows the loading sign.
  if (!manager) return done(std::nullopt, platform::Error{});
  manager->saveToCameraRoll(imageView_->image(), done);
}

}  // namespace tolvan
