/*
 * Adapts the comment entry bar to the interface that the script web view expects. Calls from the
 * web view go down to the entry bar, and the entry bar's delegate calls come back as layout passes
 * and messages on the presenter view. The presenter is held weakly, so a delegate call that
 * arrives after it is gone does nothing. Bars have to be built through make, because the
 * constructor leaves the delegate unset.
 */
#include "comments/compose/KWRCTWebViewEntryBar.h"

#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

std::shared_ptr<KWRCTWebViewCommentsBar> KWRCTWebViewEntryBarMaker::makeCommentsBar(
    platform::ui::View& presenter) {
  auto hub = hub_.lock();
  return hub ? KWRCTWebViewEntryBar::make(hub->screenContext(), presenter) : nullptr;
}

std::shared_ptr<KWRCTWebViewEntryBar> KWRCTWebViewEntryBar::make(KWScreenContext context,
                                                                 platform::ui::View& presenter) {
  auto bar = std::make_shared<KWRCTWebViewEntryBar>(std::move(context), presenter);
  // This can't move into the constructor: a weak pointer to the bar needs the shared owner that
  // make_shared sets up only once construction is over.
  bar->bar_->setDelegate(std::weak_ptr<KWCommentEntryBarDelegate>(bar));
  return bar;
}

KWRCTWebViewEntryBar::KWRCTWebViewEntryBar(KWScreenContext context, platform::ui::View& presenter)
    : context_(std::move(context)),
      presenter_(presenter.shared_from_this()),
      bar_(KWCommentEntryBar::create(context_)) {}

void KWRCTWebViewEntryBar::showForThread(const std::string& threadID,
                                         const std::optional<platform::URL>& shareURL,
                                         std::optional<uint64_t> forumID) {
  bar_->setPresentingView(presenter_);
  bar_->updateWithCommentObjectID(threadID, forumID, 0, nullptr,
                                  shareURL ? std::optional(shareURL->absoluteString()) : std::nullopt, 0);
}

void KWRCTWebViewEntryBar::hide() {
  // An open list or input belongs to the object that is gone.
  if (bar_->state() == 1) bar_->setState(0, false);
  bar_->dismissActiveInput();
}

void KWRCTWebViewEntryBar::saveDraftAndDismissInput() {
  auto hub = context_.lockHub();
  // The draft is read before the input is dismissed. With the hub or its manager gone nothing is
  // saved, but the input still closes.
  if (auto manager = hub ? hub->manager<KWCommentManager>() : nullptr)
    manager->saveCommentDraft(bar_->currentDraft());
  bar_->dismissActiveInput();
}

std::shared_ptr<platform::ui::View> KWRCTWebViewEntryBar::commentEntryBarNeedsPresentorView(
    KWCommentEntryBar&) {
  return presenter_.lock();
}

void KWRCTWebViewEntryBar::commentEntryBarRequireFrameChange(KWCommentEntryBar&) {
  if (auto view = presenter_.lock()) {
    // Marking comes first, since layoutIfNeeded does nothing for a view with no layout pending;
    // together they lay the view out before this call returns.
    view->setNeedsLayout();
    view->layoutIfNeeded();
  }
}

void KWRCTWebViewEntryBar::commentEntryBarShowSuccessHudWithText(KWCommentEntryBar&,
                                                                 const std::string& text) {
  if (auto view = presenter_.lock()) hudShowSuccessInView(*view, text);
}

void KWRCTWebViewEntryBar::commentEntryBarRequireShowLoading(KWCommentEntryBar&) {
  if (auto view = presenter_.lock()) hudShowLoadingInViewWithoutTimeout(*view);
}

void KWRCTWebViewEntryBar::commentEntryBarRequireHideLoading(KWCommentEntryBar&) {
  if (auto view = presenter_.lock()) hudHideInView(*view);
}

}  // namespace tolvan
