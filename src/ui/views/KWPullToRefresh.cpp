/*
 * Turns the content offset of a scroll view into a refresh with the states Normal, Pulling and
 * Loading. The free functions look up the observer among the scroll view's subviews and pass calls
 * on to it, so nothing is stored outside the view tree. A released pull and a start from code both
 * lead to Loading with a larger top inset, and endLoading leads back to Normal. The state itself
 * is kept by the indicator, and the observer reads it there before each step.
 */
#include "ui/views/KWPullToRefresh.h"

#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ScrollView.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::EdgeInsets;
using platform::ui::Point;
using platform::ui::ScrollView;

namespace {

// A start from code has no offset to report; its format names the scroll view only, so the empty
// point is not shown.
void logTransition(const ScrollView& sv, std::string_view format,
                   std::optional<Point> offset = std::nullopt) {
  const std::string name = sv.className();
  const std::string point =
      offset ? "{" + logArgument(offset->x) + ", " + logArgument(offset->y) + "}" : std::string();
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWPullToRefresh"), "kw_scrollViewDidScroll:", KWLogLevelVerbose,
                       format, name, point);
}

}  // namespace

KWPullToRefreshObserver::KWPullToRefreshObserver(ScrollView& scrollView)
    : View(platform::ui::Rect{}), scrollView_(&scrollView) {
  setHidden(true);
  setUserInteractionEnabled(false);
}

// Kept out of the constructor because a weak self can be bound only once a shared pointer owns the
// object.
void KWPullToRefreshObserver::start() {
  observation_ = scrollView_->addContentOffsetObserver(
      platform::bindWeak(this, &KWPullToRefreshObserver::scrollViewDidScroll));
}

KWPullToRefreshObserver::~KWPullToRefreshObserver() = default;

void KWPullToRefreshObserver::willMoveToSuperview(platform::ui::View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  // No new parent while there is still an old one means that the observer is leaving. Dropping the
  // subscription here is what ends the offset callbacks.
  if (!newSuperview && superview() && observation_) observation_ = {};
}

void KWPullToRefreshObserver::scrollViewDidScroll(Point offset) {
  // Observation starts before kwAddPullToRefreshView assigns the indicator, so a callback has to
  // cope with none being set.
  if (!indicator || !observation_) return;
  auto keep = shared_from_this();  // the trigger may take the feature away
  auto& sv = *scrollView_;
  // The indicator sits above the content, so its top is negative. With a height of 50 the
  // threshold is -50: Pulling begins at -52 or lower and falls back to Normal only above -50. The
  // gap of 2 keeps a finger resting near the edge from flipping the state.
  const double threshold = indicator->frame().minY();
  switch (indicator->state()) {
    case KWPullToRefreshStateNormal:
      if (sv.isDragging() && offset.y <= threshold - 2) {
        logTransition(sv, "[%@] Normal -> Pulling (%@)", offset);
        indicator->setState(KWPullToRefreshStatePulling);
      }
      break;
    case KWPullToRefreshStatePulling:
      if (sv.isDragging()) {
        if (offset.y > threshold) {
          logTransition(sv, "[%@] Pulling -> Normal (%@)", offset);
          indicator->setState(KWPullToRefreshStateNormal);
        }
        break;
      }
      {
        // Reached at the first offset change after the finger has lifted, wherever the offset is
        // by then. Loading is set before the inset changes, so an offset change caused by the
        // inset finds a state in which nothing happens.
        logTransition(sv, "[%@] Pulling -> Loading (%@)", offset);
        indicator->setState(KWPullToRefreshStateLoading);
        EdgeInsets inset = sv.contentInset();
        // Built on the stored base and not on the current top, so repeated refreshes do not add
        // up: height 50 and base 10 give 60 each time.
        inset.top = indicator->frame().height() + originalEdgeInsets.top;
        ScrollView* raw = &sv;
        platform::ui::View::animate(kStartAnimation, [raw, inset] { raw->setContentInset(inset); });
        if (triggeredBlock) {
          auto block = triggeredBlock;  // the block may remove the feature
          block();
        }
      }
      break;
    default:
      break;
  }
}

void KWPullToRefreshObserver::startLoading(bool animated, bool shouldTriggerBlock) {
  // Works from Normal only, so a call during a pull that has already reached Pulling does nothing,
  // and its trigger does not run either.
  if (!indicator || indicator->state() != KWPullToRefreshStateNormal) return;
  auto keep = shared_from_this();
  auto& sv = *scrollView_;
  logTransition(sv, "[%@] Normal -> Loading (From Code)");
  indicator->setState(KWPullToRefreshStateLoading);
  EdgeInsets inset = sv.contentInset();
  inset.top = indicator->frame().height() + originalEdgeInsets.top;
  ScrollView* raw = &sv;
  auto apply = [raw, inset] {
    raw->setContentInset(inset);
    // No drag has uncovered the indicator here, so the content is moved as well: a top inset of 60
    // puts the offset at -60.
    raw->setContentOffset({0, -inset.top});
  };
  if (animated) {
    platform::ui::View::animate(kStartAnimation, apply);
  } else {
    apply();
  }
  if (shouldTriggerBlock && triggeredBlock) {
    auto block = triggeredBlock;
    block();
  }
}

void KWPullToRefreshObserver::endLoading(bool animated, std::function<void()> completion) {
  // Outside Loading the completion is dropped without being called, so callers cannot rely on it
  // for work that must happen.
  if (!indicator || indicator->state() != KWPullToRefreshStateLoading) return;
  auto& sv = *scrollView_;
  sv.setContentOffset(sv.contentOffset(), false);
  EdgeInsets inset = sv.contentInset();
  inset.top = originalEdgeInsets.top;
  ScrollView* raw = &sv;
  auto apply = [raw, inset] {
    raw->setContentInset(inset);
    raw->setContentOffset({raw->contentOffset().x, -inset.top});
  };
  // Held weakly: the scroll view may be gone before the animation ends.
  std::weak_ptr<KWPullToRefreshIndicator> weakIndicator = indicator;
  // Runs after the animation, or at once without one. The completion comes before the change to
  // Normal, so a kwStartLoading made inside it still finds Loading and is ignored. The class name
  // is copied now because the scroll view may be gone by then.
  auto finish = [weakIndicator, name = sv.className(), completion = std::move(completion)] {
    if (completion) completion();
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWPullToRefresh"),
                         "kw_endLoadingAnimated:completion:", KWLogLevelVerbose, "[%@] Loading -> Normal",
                         name);
    if (auto ind = weakIndicator.lock()) ind->setState(KWPullToRefreshStateNormal);
  };
  if (animated) {
    platform::ui::View::animate(kEndAnimation, apply, [finish](bool) { finish(); });
  } else {
    apply();
    finish();
  }
}

// --- Scroll view operations ----------------------------------------------------

KWPullToRefreshObserver* kwPullToRefreshObserver(const ScrollView& scrollView) {
  // The returned pointer is owned by the subview list and is good only while the observer stays in
  // it.
  for (const auto& sub : scrollView.subviews()) {
    if (auto* observer = dynamic_cast<KWPullToRefreshObserver*>(sub.get())) return observer;
  }
  return nullptr;
}

KWPullToRefreshIndicator* kwPullToRefreshView(const ScrollView& scrollView) {
  auto* observer = kwPullToRefreshObserver(scrollView);
  return observer ? observer->indicator.get() : nullptr;
}

bool kwHasPullToRefresh(const ScrollView& scrollView) {
  return kwPullToRefreshObserver(scrollView) != nullptr;
}

void kwAddPullToRefresh(ScrollView& scrollView, std::function<void()> triggeredBlock) {
  if (kwHasPullToRefresh(scrollView)) return;
  kwAddPullToRefreshView(scrollView, std::make_shared<KWPullToRefreshView>(), std::move(triggeredBlock));
}

void kwAddPullToRefreshView(ScrollView& scrollView, std::shared_ptr<KWPullToRefreshIndicator> indicator,
                            std::function<void()> triggeredBlock) {
  auto observer = platform::makeStarted<KWPullToRefreshObserver>(scrollView);
  observer->indicator = indicator;
  observer->triggeredBlock = std::move(triggeredBlock);
  // The base is read once, here. A top inset the screen sets later is overwritten by the next
  // refresh unless this field is changed too.
  observer->originalEdgeInsets = scrollView.contentInset();
  scrollView.setAlwaysBounceVertical(true);
  scrollView.addSubview(indicator);
  scrollView.addSubview(observer);
  const double height = indicator->requiredHeight();
  // The top of this frame is also the pull threshold, so the height decides how far the user has
  // to drag.
  indicator->setFrame({0, -height, scrollView.bounds().width(), height});
  indicator->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
}

void kwRemovePullToRefresh(ScrollView& scrollView) {
  auto* observer = kwPullToRefreshObserver(scrollView);
  if (!observer) return;
  if (observer->indicator) {
    observer->indicator->removeFromSuperview();
    observer->indicator.reset();
  }
  // Comes last because it ends the observation and may free the observer, after which the raw
  // pointer must not be used.
  observer->removeFromSuperview();
}

void kwStartLoading(ScrollView& scrollView, bool animated, bool shouldTriggerBlock) {
  if (auto* observer = kwPullToRefreshObserver(scrollView))
    observer->startLoading(animated, shouldTriggerBlock);
}

void kwEndLoading(ScrollView& scrollView, bool animated, std::function<void()> completion) {
  if (auto* observer = kwPullToRefreshObserver(scrollView))
    observer->endLoading(animated, std::move(completion));
}

}  // namespace tolvan
