/*
 * Slides a comments list over a host view and lets a drag or a scroll to the top push it away
 * again. All movement is a vertical transform on top of fixed constraints, so identity is the open
 * position and a shift by the sheet's own height is the closed one. The list asks the sheet for
 * its navigation controller, presenter and entry bar, and the sheet passes these on to the
 * originating screen or its delegate.
 */
#include "comments/screens/KWCommentsFromBottomView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::AffineTransform;

std::shared_ptr<KWCommentsFromBottomView> KWCommentsFromBottomView::initWithThreadID(
    const std::string& threadID, const std::shared_ptr<platform::ui::ViewController>& fromViewController,
    KWScreenContext context) {
  auto sheet = std::make_shared<KWCommentsFromBottomView>();
  sheet->threadID_ = threadID;
  sheet->context_ = std::move(context);
  sheet->fromViewController_ = fromViewController;
  // The thread ID and context must be set by now, because commentsView() builds the list from
  // them. It also needs a shared owner of the sheet, hence a factory and not a constructor.
  auto list = sheet->commentsView();
  sheet->addSubview(list);
  auto* self = sheet.get();
  list->makeConstraints([&](platform::ui::ConstraintMaker& make) { make.edges().equalTo(self); });
  sheet->configureTheme();
  sheet->panToDismiss_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  sheet->panToDismiss_->addTarget<KWCommentsFromBottomView>(
      sheet, [](KWCommentsFromBottomView& me, platform::ui::GestureRecognizer& g) {
        auto& pan = static_cast<platform::ui::PanGestureRecognizer&>(g);
        me.didPanToDismiss(g.state(), pan.translationInView(&me).y);
      });
  sheet->panToDismiss_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(sheet));
  sheet->addGestureRecognizer(sheet->panToDismiss_);
  kwRegisterThemeable(sheet->context_, std::static_pointer_cast<KWThemeable>(sheet));
  return sheet;
}

const std::shared_ptr<KWCommentsView>& KWCommentsFromBottomView::commentsView() {
  if (!commentsView_) {
    auto self = platform::sharedSelf(this);
    commentsView_ = KWCommentsView::initWithThreadID(context_, threadID_, std::nullopt, false, false, false,
                                                     std::static_pointer_cast<KWCommentsViewDelegate>(self),
                                                     2, std::nullopt);
    // With bouncing off, a pull down at the top leaves the list still, and the movement is the
    // sheet's alone.
    commentsView_->tableView()->setBounces(false);
  }
  return commentsView_;
}

void KWCommentsFromBottomView::configureTheme() {
  if (auto theme = kwAppThemeOf(context_)) setBackgroundColor(theme->common()->bgColor());
}

void KWCommentsFromBottomView::presentInView(platform::ui::View& view,
                                             const platform::ui::EdgeInsets& insets) {
  // Tells the completion of a dismissal still sliding out not to remove the sheet that is being
  // shown again.
  dismissing_ = false;
  view.addSubview(shared());
  auto* parent = &view;
  makeConstraints([&](platform::ui::ConstraintMaker& make) { make.edges().equalTo(parent).insets(insets); });
  // Layout has to run before the height is read. At a height of 0 the start shift would be 0 and
  // the sheet would appear without sliding; at 600 it starts 600 points down.
  view.layoutIfNeeded();
  setTransform(AffineTransform::translation(0, bounds().height()));
  auto self = platform::sharedSelf(this);
  platform::ui::View::animate(kSlideSeconds, [self] { self->setTransform(AffineTransform::identity()); });
}

void KWCommentsFromBottomView::dismiss() {
  dismissing_ = true;
  auto self = platform::sharedSelf(this);
  platform::ui::View::animate(
      kSlideSeconds, [self] { self->setTransform(AffineTransform::translation(0, self->bounds().height())); },
      [self](bool) {
        // The flag is read when the slide ends, not when it starts, so a presentInView during
        // those 0.3 seconds keeps the sheet in place.
        if (self->dismissing_) self->removeFromSuperview();
      });
}

void KWCommentsFromBottomView::springBack() {
  auto self = platform::sharedSelf(this);
  platform::ui::View::animate(kSlideSeconds, [self] { self->setTransform(AffineTransform::identity()); });
}

void KWCommentsFromBottomView::dismissAndTell() {
  dismiss();
  // The delegate hears of the dismissal while the sheet is still sliding and in its superview, as
  // removal waits for the animation's end.
  if (auto d = delegate.lock()) d->commentsBottomViewDidPanToDismiss(*this);
}

void KWCommentsFromBottomView::didPanToDismiss(platform::ui::GestureRecognizer::State state, double y) {
  using State = platform::ui::GestureRecognizer::State;
  if (state == State::Changed) {
    setTransform(AffineTransform::translation(0, y));
  } else if (state == State::Ended) {
    // The limit itself does not dismiss: 150 springs back, 151 closes. A cancelled pan springs
    // back from any distance.
    if (y > kDismissDistance)
      dismissAndTell();
    else
      springBack();
  } else if (state == State::Cancelled) {
    springBack();
  }
}

bool KWCommentsFromBottomView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // Only the sheet's own pan is restricted. It starts when the list is at its top and the finger
  // moves down, which leaves other drags to the list.
  if (&recognizer != panToDismiss_.get()) return true;
  const auto& table = commentsView()->tableView();
  const double translation = panToDismiss_->translationInView(this).y;
  return table->contentOffset().y <= 0 && translation > 0;
}

void KWCommentsFromBottomView::commentsViewDidScrollToTop(KWCommentsView&) {
  const auto& table = commentsView()->tableView();
  // With 0.3 seconds the shift is 60 times the rate: 0.998 gives about 59.9, so the sheet dips and
  // returns. A rate above 2.5 would be needed to pass 150 and dismiss.
  const double d = table->decelerationRate() * 200 * kSlideSeconds;
  auto self = platform::sharedSelf(this);
  platform::ui::View::animate(
      kSlideSeconds, [self, d] { self->setTransform(AffineTransform::translation(0, d)); },
      [self, d](bool) {
        if (d > kDismissDistance)
          self->dismissAndTell();
        else
          self->springBack();
      });
}

platform::ui::NavigationController* KWCommentsFromBottomView::navigationControllerForCommentsView(
    KWCommentsView&) {
  // The sheet is a view without a controller of its own, so pushes go through the screen beneath
  // it; null once that screen is gone.
  auto from = fromViewController_.lock();
  return from ? from->navigationController() : nullptr;
}

platform::ui::View* KWCommentsFromBottomView::commentViewNeedsPresentorView(KWCommentsView&) {
  auto d = delegate.lock();
  return d ? d->commentsBottomViewNeedsPresentorView(*this) : nullptr;
}

KWCommentEntryBar* KWCommentsFromBottomView::commentsViewAssociatedEntryBar(KWCommentsView&) {
  auto d = delegate.lock();
  return d ? d->commentsBottomAssociatedCommentEntryBar(*this) : nullptr;
}

}  // namespace tolvan
