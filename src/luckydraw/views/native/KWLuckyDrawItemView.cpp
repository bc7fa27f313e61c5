/*
 * Shows one prize as an icon and a name, and keeps icon loads that finish late from touching the
 * wrong prize. The factory builds the view, registers it for theme changes and then colours it,
 * since a shared pointer to it does not exist while the constructor runs. Setting a prize writes
 * the name and requests the icon, whose picture arrives through a callback; layout centres both
 * vertically.
 */
#include "luckydraw/views/native/KWLuckyDrawItemView.h"

#include "platform/foundation/WeakSelf.h"

#include "luckydraw/KWLuckyDrawPrizeObject.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

std::shared_ptr<KWLuckyDrawItemView> KWLuckyDrawItemView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWLuckyDrawItemView>(frame);
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWLuckyDrawItemView::KWLuckyDrawItemView(const platform::ui::Rect& frame)
    : View(frame),
      iconView_(std::make_shared<platform::ui::ImageView>()),
      titleLabel_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::clear());
  iconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  iconView_->setBackgroundColor(platform::ui::Color::clear());
  titleLabel_->setFont(platform::ui::Font::boldSystemFont(16));
  titleLabel_->setNumberOfLines(0);
  addSubview(iconView_);
  addSubview(titleLabel_);
}

void KWLuckyDrawItemView::configureTheme() {
  titleLabel_->setTextColor(kwAppThemeOf(this)->popover()->primaryTextColor());
}

void KWLuckyDrawItemView::setPrize(std::shared_ptr<KWLuckyDrawPrizeObject> prize) {
  prize_ = std::move(prize);
  // A null prize is stored too, so a load still running for the former prize no longer matches
  // when it completes.
  if (!prize_) return;
  titleLabel_->setText(prize_->name);
  setNeedsLayout();
  auto url = platform::URL::parse(prize_->iconURL);
  auto manager = platform::webimage::WebImageManager::shared();
  if (!url || !manager) return;
  auto weak = platform::weakSelf(this);
  // Held weakly so that a slow download does not keep the prize alive. The callback compares the
  // object itself, so another prize with the same icon URL counts as different.
  std::weak_ptr<KWLuckyDrawPrizeObject> shown = prize_;
  (void)manager->loadImage(
      *url, platform::webimage::WebImageNoOptions,
      [weak, shown](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                    platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        auto prize = shown.lock();
        if (!self || !image || !prize || self->prize_ != prize) return;
        self->iconView_->setImage(image);
      });
}

void KWLuckyDrawItemView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  iconView_->setFrame({{kIconX, (b.height() - kIconSide) / 2}, {kIconSide, kIconSide}});
  const double x = kIconX + kIconSide + kTitleGap;
  // The name wraps in what is left beside the icon: a width of 320 leaves 240 from x = 80. The
  // floor of 0 covers a row narrower than 80.
  const auto fit = titleLabel_->sizeThatFits({std::max(0.0, b.width() - x), b.height()});
  titleLabel_->setFrame({{x, (b.height() - fit.height) / 2}, fit});
}

}  // namespace tolvan
