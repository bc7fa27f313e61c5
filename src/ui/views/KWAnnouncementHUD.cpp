/*
 * Measures, places and fades in a banner, then takes it away again by timer. showHUDInView()
 * drives the path: it clears earlier banners, sizes the new one and sets its frame, while the
 * timer armed in start() later leads to removeHUD(). The measuring methods and layoutSubviews()
 * repeat the same row of gaps, so a change to one must be made in the other or the texts no longer
 * fit the chosen size.
 */
#include "ui/views/KWAnnouncementHUD.h"

#include <algorithm>

#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

namespace {
constexpr double kSide = 15;  // around the icon and before the texts
constexpr double kVertical = 10;
constexpr double kLineGap = 4;
constexpr double kUnlimited = 1e9;

std::shared_ptr<platform::ui::Label> whiteLabel() {
  auto l = std::make_shared<platform::ui::Label>();
  l->setNumberOfLines(0);
  l->setFont(KWTheme::fontOfSize(14));
  l->setTextColor(platform::ui::Color::whiteColor());
  return l;
}
}  // namespace

KWAnnouncementHUD::KWAnnouncementHUD(const platform::ui::AttributedString& text,
                                     const platform::ui::AttributedString& subText, bool expandToMaxWidth)
    : expandToMaxWidth_(expandToMaxWidth) {
  layer()->setCornerRadius(3);
  // Clipping keeps the gradient inside the rounded corners and cuts off text taller than the
  // capped height.
  setClipsToBounds(true);
  backgroundLayer_ = std::make_shared<platform::ui::GradientLayer>();
  backgroundLayer_->colors = {platform::ui::Color::rgb255(255, 88, 88),
                              platform::ui::Color::rgb255(250, 64, 64)};
  layer()->addSublayer(backgroundLayer_);
  speakerView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_ic_systemmessage"));
  speakerView_->setContentMode(platform::ui::ContentMode::Center);
  dividerView_ = std::make_shared<platform::ui::View>();
  dividerView_->setBackgroundColor(platform::ui::Color::white(1, 0.3));
  titleLb_ = whiteLabel();
  subTitleLb_ = whiteLabel();
  addSubview(speakerView_);
  addSubview(dividerView_);
  addSubview(titleLb_);
  addSubview(subTitleLb_);
  titleLb_->setAttributedText(text);
  subTitleLb_->setAttributedText(subText);
}

void KWAnnouncementHUD::start() {
  // The timer ends with the banner; a later banner does not stop it from removing this one.
  removeTimer_ = platform::ScheduledTask(std::chrono::seconds(2),
                                         platform::bindWeak(this, &KWAnnouncementHUD::removeHUD));
}

void KWAnnouncementHUD::hideAllHUDsForView(platform::ui::View& view) {
  // Gathered first and removed afterwards, so that no removal changes the list while it is being
  // walked.
  std::vector<std::shared_ptr<platform::ui::View>> banners;
  for (const auto& sub : view.subviews()) {
    if (dynamic_cast<KWAnnouncementHUD*>(sub.get())) banners.push_back(sub);
  }
  for (const auto& b : banners) b->removeFromSuperview();
}

void KWAnnouncementHUD::removeHUD() {
  // By the end of the fade a newer banner may have replaced this one and released it, hence the
  // weak pointer. Alpha returns to 1 so that a banner still held elsewhere is not left
  // transparent.
  std::weak_ptr<View> weak = shared();
  View::animate(
      kFadeDuration, [this] { setAlpha(0); },
      [weak](bool) {
        if (auto self = weak.lock()) {
          self->setAlpha(1);
          self->removeFromSuperview();
        }
      });
}

// Takes the icon and four gaps off the width: before the icon, on both sides of the divider and
// after the texts. With an icon 20 wide, 351 leaves 351 - 80 = 271; too narrow a banner leaves 0,
// not a negative width.
double KWAnnouncementHUD::textWidth(double width) const {
  const auto icon = speakerView_->image() ? speakerView_->image()->size() : platform::ui::Size{0, 0};
  return std::max(0.0, width - (kSide + icon.width + kSide + kSide + kSide));
}

// Reverses textWidth(): the same gaps and icon plus the wider text, measured without a wrap limit.
double KWAnnouncementHUD::fittingWidth() const {
  const auto title = titleLb_->sizeThatFits({kUnlimited, kUnlimited});
  const auto sub = subTitleLb_->sizeThatFits({kUnlimited, kUnlimited});
  const auto icon = speakerView_->image() ? speakerView_->image()->size() : platform::ui::Size{0, 0};
  return kSide + icon.width + kSide + kSide + std::max(title.width, sub.width) + kSide;
}

double KWAnnouncementHUD::heightForWidth(double width) const {
  const double tw = textWidth(width);
  const auto title = titleLb_->sizeThatFits({tw, kUnlimited});
  const auto sub = subTitleLb_->sizeThatFits({tw, kUnlimited});
  const auto icon = speakerView_->image() ? speakerView_->image()->size() : platform::ui::Size{0, 0};
  // The taller of text column and icon decides: two texts 17 high and an icon 24 high give max(58,
  // 44) = 58.
  return std::max(kVertical + title.height + kLineGap + sub.height + kVertical, icon.height + 2 * kVertical);
}

std::shared_ptr<KWAnnouncementHUD> KWAnnouncementHUD::showHUDInView(
    platform::ui::View& view, const platform::ui::AttributedString& text,
    const platform::ui::AttributedString& subText, int64_t alignment, double padding, bool expandToMaxWidth) {
  // Must come before addSubview(), or the new banner would be found and removed as well.
  hideAllHUDsForView(view);
  auto hud = platform::makeStarted<KWAnnouncementHUD>(text, subText, expandToMaxWidth);
  view.addSubview(hud);
  const double W = view.frame().width();
  const double H = view.frame().height();
  const double maxWidth = std::max(0.0, W - 2 * padding);
  const double maxHeight = std::max(0.0, H - 2 * padding);
  // Adds a fifth to the fitting width, up to the limit: with a limit of 351, 200 becomes 240 and
  // 300 becomes 351. The height follows from this width, since the width decides where the texts
  // wrap.
  const double width = expandToMaxWidth ? maxWidth : std::min(hud->fittingWidth() * 1.2, maxWidth);
  const double height = std::min(hud->heightForWidth(width), maxHeight);
  double y = 0;
  if (alignment == 0) y = (H - height) / 2;
  if (alignment == 1) y = padding;
  if (alignment == 2) y = H - padding - height;
  hud->setFrame({(W - width) / 2, y, width, height});
  hud->setAlpha(0);
  View::animate(kFadeDuration, [&] { hud->setAlpha(1); });
  return hud;
}

void KWAnnouncementHUD::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  backgroundLayer_->setFrame(b);
  const auto icon = speakerView_->image() ? speakerView_->image()->size() : platform::ui::Size{0, 0};
  speakerView_->setFrame({kSide, (b.height() - icon.height) / 2, icon.width, icon.height});
  const double dividerX = speakerView_->frame().maxX() + kSide;
  dividerView_->setFrame({dividerX, speakerView_->frame().y(), KWTheme::pixel(), icon.height});
  // The divider's own thickness lies inside this gap, which is why textWidth() does not count it.
  const double x = dividerX + kSide;
  const double tw = textWidth(b.width());
  const auto title = titleLb_->sizeThatFits({tw, kUnlimited});
  titleLb_->setFrame({x, kVertical, tw, title.height});
  const auto sub = subTitleLb_->sizeThatFits({tw, kUnlimited});
  subTitleLb_->setFrame({x, titleLb_->frame().maxY() + kLineGap, tw, sub.height});
}

}  // namespace tolvan
