/*
 * Builds a small view tree, fades it in and out through alpha, and reports its end once. Showing
 * clears finished_ and hiding sets it; both the immediate and the animated hide lead to done,
 * where completed_ guards the completion. The indicator is rebuilt whenever the mode changes, and
 * layoutSubviews sizes the bezel around whatever it holds. Showing in a view and hiding rely on
 * shared ownership, so a HUD has to be held by a shared_ptr.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressView.h"

namespace platform::ui {

namespace {
constexpr Size kIndicatorSize{37, 37};
constexpr double kProgressWidth = 80;
constexpr double kProgressHeight = 2;
}  // namespace

ProgressHUD::ProgressHUD() : contentColor_(Color::white(0, 0.7)) {
  setBackgroundColor(Color::clear());
  setAlpha(0);
  background_ = std::make_shared<View>();
  background_->setBackgroundColor(Color::clear());
  addSubview(background_);
  bezel_ = std::make_shared<View>();
  bezel_->setBackgroundColor(Color::white(0.8, 0.6));
  bezel_->layer()->setCornerRadius(5);
  bezel_->setClipsToBounds(true);
  addSubview(bezel_);
  label_ = std::make_shared<Label>();
  label_->setTextAlignment(TextAlignment::Center);
  label_->setFont(Font::boldSystemFont(16));
  label_->setTextColor(contentColor_);
  detailsLabel_ = std::make_shared<Label>();
  detailsLabel_->setTextAlignment(TextAlignment::Center);
  detailsLabel_->setNumberOfLines(0);
  detailsLabel_->setFont(Font::boldSystemFont(12));
  detailsLabel_->setTextColor(contentColor_);
  bezel_->addSubview(label_);
  bezel_->addSubview(detailsLabel_);
  // Comes last because it adds the indicator to the bezel and colours it with contentColor_, which
  // must both exist by now.
  updateIndicator();
}

// Testing completed_ and not finished_ also covers a HUD destroyed in the middle of its fade-out.
// The block is moved out and posted, so it does not run inside the destructor or depend on this
// object.
ProgressHUD::~ProgressHUD() {
  // Dropped with its view before any hide: the waiting caller still hears the end.
  if (!completed_ && completion_) dispatchMain(std::move(completion_));
}

void ProgressHUD::showInView(View& view, bool animated) {
  setFrame(view.bounds());
  view.addSubview(shared());
  showAnimated(animated);
}

void ProgressHUD::showAnimated(bool animated) {
  // Makes a HUD that was hidden before hideable again. completed_ stays set, so a completion that
  // has run is not run again.
  finished_ = false;
  setHidden(false);
  setNeedsLayout();
  // Laid out before the fade starts, so the bezel has its size and place from the first visible
  // frame.
  layoutIfNeeded();
  if (animated) {
    View::animate(kAnimationDuration, [this] { setAlpha(opacity_); });
  } else {
    setAlpha(opacity_);
  }
}

void ProgressHUD::hideAnimated(bool animated) {
  // Any direct hide overrides a delayed one still waiting, so the timer cannot fire later on a HUD
  // that was shown again.
  hideTask_.cancel();
  if (finished_) return;
  // Set when the fade starts, not when it ends: a second hide during the fade returns above, and
  // HUDForView already passes this HUD over.
  finished_ = true;
  if (!animated) {
    done();
    return;
  }
  auto weak = platform::weakSelf(this);
  View::animate(
      kAnimationDuration, [this] { setAlpha(0); },
      [weak](bool) {
        if (auto self = weak.lock()) self->done();
      });
}

// While the delay runs finished_ stays false, so the HUD can still be found and hidden sooner. The
// timer holds only a weak reference and does not keep a dropped HUD alive.
void ProgressHUD::hideAnimated(bool animated, double afterDelay) {
  if (afterDelay <= 0) {
    hideAnimated(animated);
    return;
  }
  auto weak = platform::weakSelf(this);
  hideTask_ = ScheduledTask(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(afterDelay)),
                            [weak, animated] {
                              if (auto self = weak.lock()) self->hideAnimated(animated);
                            });
}

void ProgressHUD::done() {
  auto keep = shared();  // removal may drop the view's last reference
  setAlpha(0);
  setHidden(true);
  if (removeOnHide_) removeFromSuperview();
  if (!completed_) {
    // Set before the block runs, so a block that hides this HUD again cannot start a second
    // completion. By now the HUD is hidden and, if so marked, out of its view.
    completed_ = true;
    if (auto block = std::move(completion_)) block();
  }
}

ProgressHUD* ProgressHUD::HUDForView(const View& view) {
  const auto& subs = view.subviews();
  // Later subviews lie on top, so the walk goes backwards. HUDs already fading out are skipped.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (auto* hud = dynamic_cast<ProgressHUD*>(it->get()); hud && !hud->finished_) return hud;
  }
  return nullptr;
}

bool ProgressHUD::hideHUDForView(const View& view, bool animated) {
  auto* hud = HUDForView(view);
  if (!hud) return false;
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hideAnimated(animated);
  return true;
}

size_t ProgressHUD::hideAllHUDsForView(const View& view, bool animated) {
  // Collected first because an unanimated hide removes the HUD from the very list being walked.
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  for (const auto& sub : view.subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub); hud && !hud->finished_) huds.push_back(hud);
  }
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hideAnimated(animated);
  }
  return huds.size();
}

void ProgressHUD::setMode(Mode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  updateIndicator();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  // In another mode the view is only remembered, and appears once the mode switches to CustomView.
  if (mode_ == Mode::CustomView) updateIndicator();
}

void ProgressHUD::setProgress(double progress) {
  // Kept even when no bar is showing; updateIndicator gives the value to the next bar it makes.
  progress_ = std::clamp(progress, 0.0, 1.0);
  if (auto* bar = dynamic_cast<ProgressView*>(indicator_.get())) bar->setProgress(progress_);
}

void ProgressHUD::setContentColor(const Color& color) {
  contentColor_ = color;
  label_->setTextColor(color);
  detailsLabel_->setTextColor(color);
  if (auto* spinner = dynamic_cast<ActivityIndicatorView*>(indicator_.get())) spinner->setColor(color);
  if (auto* bar = dynamic_cast<ProgressView*>(indicator_.get())) bar->setProgressTintColor(color);
}

void ProgressHUD::updateIndicator() {
  if (indicator_) indicator_->removeFromSuperview();
  indicator_.reset();
  switch (mode_) {
    case Mode::Indeterminate: {
      auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Large);
      spinner->setColor(contentColor_);
      spinner->startAnimating();
      spinner->setFrame({0, 0, kIndicatorSize.width, kIndicatorSize.height});
      indicator_ = spinner;
      break;
    }
    case Mode::Determinate: {
      auto bar = std::make_shared<ProgressView>();
      bar->setProgressTintColor(contentColor_);
      bar->setProgress(progress_);
      bar->setFrame({0, 0, kProgressWidth, kProgressHeight});
      indicator_ = bar;
      break;
    }
    case Mode::CustomView:
      // May be null, in which case the bezel holds just the labels.
      indicator_ = customView_;
      break;
  }
  if (indicator_) bezel_->addSubview(indicator_);
  setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  background_->setFrame(b);
  // Two margins per side, one inside the bezel and one outside: a 320 point wide HUD leaves 240
  // for text.
  const double maxWidth = std::max(0.0, b.width() - 4 * kMargin);
  Size ind = indicator_ ? indicator_->bounds().size : Size{0, 0};
  auto fit = [&](const Label& l) -> Size {
    // An empty label takes neither height nor padding, so the others close up.
    if (l.text().empty()) return {0, 0};
    Size s = l.sizeThatFits({maxWidth, b.height()});
    return {std::min(s.width, maxWidth), s.height};
  };
  const Size main = fit(*label_);
  const Size details = fit(*detailsLabel_);
  double w = std::max({ind.width, main.width, details.width});
  double h = 0;
  int parts = 0;
  for (double part : {ind.height, main.height, details.height}) {
    if (part > 0) {
      h += part;
      ++parts;
    }
  }
  // Padding goes only between parts that are there: a 37 point spinner and a 20 point label give
  // 37 + 20 + 4 = 61, and with margins a bezel 101 high.
  if (parts > 1) h += kPadding * (parts - 1);
  double bw = std::max(w + 2 * kMargin, minSize_.width);
  double bh = std::max(h + 2 * kMargin, minSize_.height);
  if (square_) bw = bh = std::max(bw, bh);
  bezel_->setFrame({(b.width() - bw) / 2, (b.height() - bh) / 2, bw, bh});
  // Centres the stack when a minimum size or the square rule made the bezel taller than its
  // content: 20 points of content in 125 start at 52.5.
  double y = (bh - h) / 2;
  auto place = [&](View* v, Size s) {
    // Skips the same zero-height parts as the sum above; the two must agree or the stack is no
    // longer centred.
    if (!v || s.height <= 0) return;
    v->setFrame({(bw - s.width) / 2, y, s.width, s.height});
    y += s.height + kPadding;
  };
  place(indicator_.get(), ind);
  place(label_.get(), main);
  place(detailsLabel_.get(), details);
  label_->setHidden(main.height <= 0);
  detailsLabel_->setHidden(details.height <= 0);
}

}  // namespace platform::ui
