#include "ui/views/KWWebLoadingView.h"

#include <chrono>
#include <utility>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLoading.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWWebLoadingView> KWWebLoadingView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWWebLoadingView>(frame);
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWWebLoadingView::KWWebLoadingView(const platform::ui::Rect& frame) : View(frame) {
  setHidden(true);
  setClipsToBounds(true);
  auto& assets = platform::ui::ImageAssets::shared();
  imageArr_ = {assets.named("loading_nav_img_news"), assets.named("loading_nav_img_pic"),
               assets.named("loading_nav_img_video")};
  currentImageView_ = std::make_shared<platform::ui::ImageView>();
  nextImageView_ = std::make_shared<platform::ui::ImageView>();
  addSubview(currentImageView_);
  addSubview(nextImageView_);
  loadingLabel_ =
      std::make_shared<platform::ui::Label>(platform::ui::Rect{0, onScreenFrame().maxY() + 15, 82, 20});
  loadingLabel_->setText(kwPhraseOf(this, "ky_hud_loading"));
  loadingLabel_->setFont(KWTheme::fontOfSize(12));
  loadingLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(loadingLabel_);
  reset();
  configureTheme();
}

void KWWebLoadingView::configureTheme() {
  auto themes = kwThemesOf(this);
  if (!themes) return;
  loadingLabel_->setTextColor(themes->app()->loading()->webTextColor());
}

void KWWebLoadingView::reset() {
  scrollIndex_ = 1;
  platform::ui::View::performWithoutAnimation([&] {
    currentImageView_->setImage(imageArr_[0]);
    currentImageView_->setFrame(onScreenFrame());
    nextImageView_->setImage(imageArr_[1]);
    nextImageView_->setFrame(offScreenRightFrame());
  });
}

void KWWebLoadingView::startLoading() {
  if (animating_) return;
  setHidden(false);
  animating_ = true;
  scheduleStep(++chain_);
}

void KWWebLoadingView::stopLoading() {
  setHidden(true);
  animating_ = false;
  ++chain_;
  step_.cancel();
  reset();
}

void KWWebLoadingView::scheduleStep(uint64_t chain) {
  auto weak = platform::weakSelf(this);
  step_ = platform::ScheduledTask(std::chrono::milliseconds(500), [weak, chain] {
    if (auto self = weak.lock()) self->rotate(chain);
  });
}

void KWWebLoadingView::rotate(uint64_t chain) {
  if (!animating_ || chain != chain_) return;
  auto weak = platform::weakSelf(this);
  View::animate(
      kSlideDuration,
      [this] {
        currentImageView_->setFrame(offScreenLeftFrame());
        nextImageView_->setFrame(onScreenFrame());
      },
      [weak, chain](bool) {
        auto self = weak.lock();
        if (!self || !self->animating_ || chain != self->chain_) return;
        std::swap(self->currentImageView_, self->nextImageView_);
        self->scrollIndex_ = (self->scrollIndex_ + 1) % self->imageArr_.size();
        platform::ui::View::performWithoutAnimation([&] {
          self->nextImageView_->setImage(self->imageArr_[self->scrollIndex_]);
          self->nextImageView_->setFrame(offScreenRightFrame());
        });
        self->scheduleStep(chain);
      });
}

}  // namespace tolvan
