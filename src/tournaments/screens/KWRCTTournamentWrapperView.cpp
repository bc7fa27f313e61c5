/*
 * Hosts the tournament home inside a script view. setOpts() swaps the home, layoutSubviews() keeps
 * it at full size, and didMoveToWindow() passes on entering or leaving a window as an appearance
 * change.
 */
#include "tournaments/screens/KWRCTTournamentWrapperView.h"

#include "tournaments/screens/KWTournamentHomeViewController.h"

namespace tolvan {

KWRCTTournamentWrapperView::KWRCTTournamentWrapperView(HomeMaker maker) : maker_(std::move(maker)) {}

KWRCTTournamentWrapperView::~KWRCTTournamentWrapperView() = default;

void KWRCTTournamentWrapperView::setOpts(const KWTournamentOpts& opts) {
  if (opts_ && *opts_ == opts) return;
  // Stored before the maker runs, so equal options return early even if no home was made.
  opts_ = opts;
  if (tournamentVC_) {
    tournamentVC_->beginAppearanceTransition(false, false);
    tournamentVC_->view()->removeFromSuperview();
    tournamentVC_->endAppearanceTransition();
    tournamentVC_.reset();
  }
  if (!maker_) return;
  tournamentVC_ = maker_(opts);
  if (!tournamentVC_) return;
  tournamentVC_->view()->setFrame(bounds());
  // Outside a window the home is only added; didMoveToWindow() reports its appearance later.
  if (window()) tournamentVC_->beginAppearanceTransition(true, false);
  addSubview(tournamentVC_->view());
  if (window()) tournamentVC_->endAppearanceTransition();
}

void KWRCTTournamentWrapperView::layoutSubviews() {
  View::layoutSubviews();
  if (tournamentVC_) tournamentVC_->view()->setFrame(bounds());
}

void KWRCTTournamentWrapperView::didMoveToWindow() {
  View::didMoveToWindow();
  if (!tournamentVC_) return;
  tournamentVC_->beginAppearanceTransition(window() != nullptr, false);
  tournamentVC_->endAppearanceTransition();
}

}  // namespace tolvan
