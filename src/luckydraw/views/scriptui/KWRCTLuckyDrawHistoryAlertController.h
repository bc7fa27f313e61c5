#pragma once
// The script-UI history popup: the history card with the entries it was
// made with, centred over a black dimming of 35 %, presented and dismissed
// with the grow-and-fade transition; its OK closes it.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;
class KWRCTLuckyDrawHistoryView;
class KWTransformAnimator;

class KWRCTLuckyDrawHistoryAlertController : public platform::ui::ViewController,
                                             public platform::ui::TransitioningDelegate {
 public:
  static std::shared_ptr<KWRCTLuckyDrawHistoryAlertController> initWithHistories(
      std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  explicit KWRCTLuckyDrawHistoryAlertController(
      std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  std::string className() const override { return "KWRCTLuckyDrawHistoryAlertController"; }

  const std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>>& histories() const { return histories_; }
  const std::shared_ptr<KWRCTLuckyDrawHistoryView>& historyView() const { return historyView_; }
  const std::shared_ptr<KWTransformAnimator>& animator() const { return animator_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController&, platform::ui::ViewController&, platform::ui::ViewController&) override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController&) override;

 private:
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories_;
  std::shared_ptr<KWTransformAnimator> animator_;
  std::shared_ptr<KWRCTLuckyDrawHistoryView> historyView_;
  platform::Subscription okSub_;
};

}  // namespace tolvan
