/*
 * Replaces the embedded Forum V2 screen when a different options object arrives, keeps its frame
 * on the wrapper's bounds and tells it when it enters or leaves a window.
 */
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"

#include "forumv2/screens/ForumV2ViewController.h"

namespace tolvan {

KWRCTForumV2ViewWrapper::~KWRCTForumV2ViewWrapper() = default;

void KWRCTForumV2ViewWrapper::setOpts(std::shared_ptr<ForumV2Opts> opts) {
  if (opts == opts_) return;
  opts_ = std::move(opts);
  if (forumVC_) {
    forumVC_->beginAppearanceTransition(false, false);
    forumVC_->view()->removeFromSuperview();
    forumVC_->endAppearanceTransition();
    forumVC_.reset();
  }
  if (!opts_) return;
  forumVC_ = ForumV2ViewController::create(context_, opts_);
  forumVC_->view()->setFrame(bounds());
  // Without a window the appearance calls are left to didMoveToWindow, which sends them once the
  // wrapper is attached.
  if (window()) forumVC_->beginAppearanceTransition(true, false);
  addSubview(forumVC_->view());
  if (window()) forumVC_->endAppearanceTransition();
}

void KWRCTForumV2ViewWrapper::layoutSubviews() {
  View::layoutSubviews();
  if (forumVC_) forumVC_->view()->setFrame(bounds());
}

void KWRCTForumV2ViewWrapper::didMoveToWindow() {
  View::didMoveToWindow();
  if (!forumVC_) return;
  forumVC_->beginAppearanceTransition(window() != nullptr, false);
  forumVC_->endAppearanceTransition();
}

}  // namespace tolvan
