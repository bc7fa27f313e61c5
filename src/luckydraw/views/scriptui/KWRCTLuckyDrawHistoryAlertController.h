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
#include "ui/views/KWTransformTransitioning.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;
class KWRCTLuckyDrawHistoryView;

class KWRCTLuckyDrawHistoryAlertController : public platform::ui::ViewController,
                                             public KWTransformTransitioning<> {
 public:
  static std::shared_ptr<KWRCTLuckyDrawHistoryAlertController> initWithHistories(
      std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  explicit KWRCTLuckyDrawHistoryAlertController(
      std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  std::string className() const override { return "KWRCTLuckyDrawHistoryAlertController"; }

  const std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>>& histories() const { return histories_; }
  const std::shared_ptr<KWRCTLuckyDrawHistoryView>& historyView() const { return historyView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories_;
  std::shared_ptr<KWRCTLuckyDrawHistoryView> historyView_;
  platform::Subscription okSub_;
};

}  // namespace tolvan
