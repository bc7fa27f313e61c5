#pragma once
// Pull to refresh on any scroll view. The scroll view carries everything as
// one invisible subview, the observer: it holds the indicator, the trigger
// and the base inset, and follows the content offset while it is a subview
// (its observation ends when it leaves the scroll view, so it never outlives
// it). Drag down past the indicator and let go: the indicator stays visible,
// the trigger runs, and the screen calls kwEndLoading when its data is in.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ObserverList.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/views/KWPullToRefreshView.h"

namespace tolvan {

class KWPullToRefreshObserver : public platform::ui::View {
 public:
  static constexpr double kStartAnimation = 0.2;
  static constexpr double kEndAnimation = 0.3;

  explicit KWPullToRefreshObserver(platform::ui::ScrollView& scrollView);
  ~KWPullToRefreshObserver() override;
  // Follows the scroll view's offset, bound to a weak self (made with platform::makeStarted).
  void start();
  std::string className() const override { return "KWPullToRefreshObserver"; }

  platform::ui::ScrollView* scrollView() const { return scrollView_; }
  bool isObserving() const { return static_cast<bool>(observation_); }
  void willMoveToSuperview(platform::ui::View* newSuperview) override;

  std::shared_ptr<KWPullToRefreshIndicator> indicator;
  std::function<void()> triggeredBlock;
  platform::ui::EdgeInsets originalEdgeInsets;

  // The state machine, for every change of the content offset.
  void scrollViewDidScroll(platform::ui::Point offset);
  void startLoading(bool animated, bool shouldTriggerBlock);
  void endLoading(bool animated, std::function<void()> completion);

 private:
  platform::ui::ScrollView* scrollView_;
  platform::Subscription observation_;
};

// Adds the default indicator unless the scroll view already has one.
void kwAddPullToRefresh(platform::ui::ScrollView& scrollView, std::function<void()> triggeredBlock);
// Adds `indicator` above the content (it does not look for one already there).
void kwAddPullToRefreshView(platform::ui::ScrollView& scrollView,
                            std::shared_ptr<KWPullToRefreshIndicator> indicator,
                            std::function<void()> triggeredBlock);
bool kwHasPullToRefresh(const platform::ui::ScrollView& scrollView);
// Takes away the indicator and the observer; the inset stays as it is.
void kwRemovePullToRefresh(platform::ui::ScrollView& scrollView);
KWPullToRefreshObserver* kwPullToRefreshObserver(const platform::ui::ScrollView& scrollView);
KWPullToRefreshIndicator* kwPullToRefreshView(const platform::ui::ScrollView& scrollView);

void kwStartLoading(platform::ui::ScrollView& scrollView, bool animated, bool shouldTriggerBlock);
// Only while Loading: the inset returns to its base and the content to its top.
void kwEndLoading(platform::ui::ScrollView& scrollView, bool animated = true,
                  std::function<void()> completion = {});

}  // namespace tolvan
