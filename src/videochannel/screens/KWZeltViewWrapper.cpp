/*
 * Swaps the channel screen held under a plain native view and sends the screen its appearance
 * calls by hand, from setOpts() and didMoveToWindow().
 */
#include "videochannel/screens/KWZeltViewWrapper.h"

#include <nlohmann/json.hpp>

#include "videochannel/screens/KWZeltViewController.h"

namespace tolvan {

KWZeltViewWrapper::KWZeltViewWrapper(ScreenMaker maker) : maker_(std::move(maker)) {}

KWZeltViewWrapper::~KWZeltViewWrapper() = default;

void KWZeltViewWrapper::setOpts(const KWZeltOpts& opts) {
  opts_ = opts;
  if (screen_) {
    screen_->beginAppearanceTransition(false, false);
    screen_->view()->removeFromSuperview();
    screen_->endAppearanceTransition();
    screen_.reset();
  }
  // With no maker, or a maker that returns null, the wrapper stays empty: the old screen is
  // already gone and the new options are kept.
  if (!maker_) return;
  screen_ = maker_(opts_);
  if (!screen_) return;
  screen_->view()->setFrame(bounds());
  // Outside a window the screen is added silently; didMoveToWindow() reports its appearance later.
  if (window()) screen_->beginAppearanceTransition(true, false);
  addSubview(screen_->view());
  if (window()) screen_->endAppearanceTransition();
}

void KWZeltViewWrapper::layoutSubviews() {
  View::layoutSubviews();
  if (screen_) screen_->view()->setFrame(bounds());
}

void KWZeltViewWrapper::didMoveToWindow() {
  View::didMoveToWindow();
  if (!screen_) return;
  // The screen's appearance follows the host's place in a window.
  screen_->beginAppearanceTransition(window() != nullptr, false);
  screen_->endAppearanceTransition();
}

}  // namespace tolvan
