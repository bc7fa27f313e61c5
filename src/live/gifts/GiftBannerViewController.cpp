/*
 * Moves packs from a waiting queue into two reusable banner rows. Everything starts in
 * showNextBanner(), which is reached from an enqueue while nothing runs, from the root view
 * entering a window, and from a banner that has ended. The counter of running banners and each
 * banner's own flag have to change together: the counter decides whether an enqueue may start
 * anything, the flag which row is free.
 */
#include "live/gifts/GiftBannerViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "live/gifts/GiftAnimatingView.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Rect;

void GiftBannerView::didMoveToWindow() {
  if (observerCallback_) observerCallback_();
}

std::shared_ptr<GiftBannerViewController> GiftBannerViewController::initWithLeftInset(double leftInset) {
  return std::make_shared<GiftBannerViewController>(leftInset);
}

void GiftBannerViewController::loadView() {
  auto root = std::make_shared<GiftBannerView>();
  auto weak = platform::weakSelf(this);
  // The view reports leaving a window as well as entering one, hence the window check. The
  // controller owns the view that stores this callback, so a strong reference here would keep both
  // alive forever.
  root->setObserverCallback([weak] {
    auto self = weak.lock();
    if (!self || !self->view()->window()) return;
    if (self->hasQueuedItems() && !self->isAnimating()) self->showNextBanner();
  });
  setView(root);
}

void GiftBannerViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  // Banners rest at x = -w, just outside the left edge, and clipping is what hides them there.
  view()->setClipsToBounds(true);
  view()->setUserInteractionEnabled(false);
  view()->setAccessibilityIdentifier("GiftBannerArea");
}

double GiftBannerViewController::bannerHeight(double areaHeight) {
  // Two rows and three gaps fill the area: a height of 100 gives (100 - 36) / 2 = 32, with rows at
  // y = 12 and y = 56 and 12 left below, as long as the scaled 45 is larger.
  return std::min((areaHeight - 3 * kRowGap) / 2, KWScale::scaledHeightForDesign667(45));
}

double GiftBannerViewController::bannerWidth(GiftAnimatingView& banner, double h) const {
  const double W = const_cast<GiftBannerViewController*>(this)->view()->bounds().width();
  // In an area 375 wide, content of 150 is raised to the 45 % share, 168.75, and rounded up to
  // 169; content of 500 is cut to 375.
  return std::ceil(std::max(kMinWidthShare * W, std::min(W, banner.fittingWidth(h))));
}

bool GiftBannerViewController::viewVisible() {
  // The loaded check comes first so that merely asking does not create the view.
  return isViewLoaded() && view()->window() && !view()->isHidden();
}

void GiftBannerViewController::showInParentWithView(platform::ui::View& parent, const Rect& frame) {
  auto& v = *view();
  // The frame is set before the view is added, because entering the window may start the queue at
  // once and showNextBanner() gives up on an area without size.
  v.setFrame(frame);
  if (v.superview() != &parent) {
    v.removeFromSuperview();
    parent.addSubview(view());
  }
}

void GiftBannerViewController::moveToParentWithView(platform::ui::View& parent, const Rect& frame) {
  auto weak = platform::weakSelf(this);
  platform::ui::View* target = &parent;
  platform::ui::View::animate(kMoveSeconds, [weak, target, frame] {
    if (auto self = weak.lock()) self->showInParentWithView(*target, frame);
  });
}

void GiftBannerViewController::updateWithFrame(const Rect& frame, double leftInset) {
  view()->setFrame(frame);
  leftInset_ = leftInset;
  const double h = bannerHeight(frame.height());
  for (auto& banner : animViewArr_) {
    // Banners that already have this height and inset are left as they are, so a running slide is
    // not disturbed.
    if (banner->frame().height() == h && banner->leftInset() == leftInset) continue;
    banner->fitQuantityFonts(h);
    banner->setLeftInset(leftInset);
    const auto transform = banner->transform();
    // The frame follows the transform, so a banner that is slid in would report its shifted place.
    // Its origin is read and its size set untransformed, then the shift is put back.
    banner->setTransform(AffineTransform::identity());
    const auto origin = banner->frame().origin;
    banner->setFrame({origin, {bannerWidth(*banner, h), h}});
    banner->setTransform(transform);
  }
}

void GiftBannerViewController::enqueueAnimationWithGiftPack(
    const std::shared_ptr<const GiftSendingPack>& pack) {
  enqueueAnimationsWithGiftPacks({pack});
}

void GiftBannerViewController::enqueueAnimationsWithGiftPacks(const GiftSendingPacks& packs) {
  for (const auto& pack : packs)
    if (pack) animItemArr_.push_back(pack);
  // While any banner runs, new packs only wait, even if the second row is free; bannerDidFinish()
  // picks them up.
  if (!animItemArr_.empty() && !isAnimating()) showNextBanner();
}

void GiftBannerViewController::enqueueWithoutShowWithGiftPacks(const GiftSendingPacks& packs) {
  for (const auto& pack : packs)
    if (pack) animItemArr_.push_back(pack);
}

GiftSendingPacks GiftBannerViewController::stopBannersAndClean() {
  GiftSendingPacks waiting;
  // The queue is emptied before the view goes, so banners that end later find nothing to start.
  waiting.swap(animItemArr_);
  if (isViewLoaded()) view()->removeFromSuperview();
  return waiting;
}

void GiftBannerViewController::showNextBanner() {
  // Returning here leaves the queue untouched, so the packs are still there when the area becomes
  // visible.
  if (!viewVisible()) return;
  const auto bounds = view()->bounds();
  if (bounds.height() <= 0 || bounds.width() <= 0) return;
  if (animItemArr_.empty()) {
    if (isAnimating()) return;
    view()->removeFromSuperview();
#ifndef NDEBUG
    std::puts("Finished all animation");
#endif
    return;
  }
  std::shared_ptr<GiftAnimatingView> banner;
  size_t row = 0;
  // Takes the lowest free row and creates a banner the first time a row is needed, so there are
  // never more than two.
  for (size_t i = 0;; ++i) {
    if (i >= animViewArr_.size()) {
      banner = std::make_shared<GiftAnimatingView>(Rect{}, leftInset_);
      banner->setAccessibilityIdentifier("GiftBanner." + std::to_string(i));
      view()->addSubview(banner);
      animViewArr_.push_back(banner);
      row = i;
      break;
    }
    if (!animViewArr_[i]->isShowingAnimation()) {
      banner = animViewArr_[i];
      banner->setLeftInset(leftInset_);
      row = i;
      break;
    }
    if (i >= 1) return;  // both rows run
  }
  ++numAnimating_;
  banner->setIsShowingAnimation(true);
  auto pack = animItemArr_.front();
  const double h = bannerHeight(bounds.height());
  banner->configureBanner(*pack, h);
  const double w = bannerWidth(*banner, h);
  banner->setTransform(AffineTransform::identity());
  // The frame is the resting place left of the area. Both slides change only the transform, so
  // going back to identity is the whole way out.
  banner->setFrame({-w, kRowGap + static_cast<double>(row) * (kRowGap + h), w, h});
  banner->layoutIfNeeded();
  animItemArr_.erase(animItemArr_.begin());

  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      kSlideSeconds, [banner, w] { banner->setTransform(AffineTransform::translation(w, 0)); },
      [weak, banner](bool) {
        banner->startHoldTimer(kHoldSeconds, [weak, banner] {
          auto self = weak.lock();
          if (!self) return;
          // If the area vanished during the hold, the slide-out is skipped, but the banner must
          // still be counted as ended, or isAnimating() would stay true and block later packs.
          if (!self->viewVisible()) {
            banner->setTransform(AffineTransform::identity());
            self->bannerDidFinish(banner, false);
            return;
          }
          platform::ui::View::animate(
              kSlideSeconds, [banner] { banner->setTransform(AffineTransform::identity()); },
              [weak, banner](bool) {
                if (auto me = weak.lock()) me->bannerDidFinish(banner, true);
              });
        });
      });
  // Fills the second row in the same call. With packs a, b and c, a takes row 0, the nested call
  // gives b row 1, and c waits because the counter is now 2.
  if (numAnimating_ < 2) showNextBanner();
}

void GiftBannerViewController::bannerDidFinish(const std::shared_ptr<GiftAnimatingView>& banner,
                                               bool startNext) {
  // The row has to be marked free before showNextBanner() looks for one.
  banner->setIsShowingAnimation(false);
  numAnimating_ = std::max(0, numAnimating_ - 1);
  if (startNext) showNextBanner();
}

}  // namespace tolvan
