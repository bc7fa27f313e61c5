/*
 * Declares a controller that serves as its own transitioning delegate and as the card's delegate,
 * so one object holds the entry, the card and the way out. Create it with initWithResult: the
 * constructor alone sets the presentation style but no transitioning delegate.
 */
#pragma once
// The script-UI congratulations dialog: the card over a black dimming of
// 35 %, presented and dismissed with the grow-and-fade transition. Only the
// card's OK button closes it.

#include <memory>
#include <string>

#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsView.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioning.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;

// Owns the card, while the card points back only weakly, so the two form no ownership cycle.
class KWRCTLuckyDrawCongratsAlertController : public KWViewController,
                                              public KWTransformTransitioning<>,
                                              public KWRCTLuckyDrawCongratsViewDelegate {
 public:
  static std::shared_ptr<KWRCTLuckyDrawCongratsAlertController> initWithResult(
      std::shared_ptr<KWLuckyDrawHistoryObject> result);
  explicit KWRCTLuckyDrawCongratsAlertController(std::shared_ptr<KWLuckyDrawHistoryObject> result);
  std::string className() const override { return "KWRCTLuckyDrawCongratsAlertController"; }
  bool showNavigationBar() const override { return false; }

  const std::shared_ptr<KWLuckyDrawHistoryObject>& result() const { return result_; }
  // Null until viewDidLoad has run.
  const std::shared_ptr<KWRCTLuckyDrawCongratsView>& congratsView() const { return congratsView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The end of the OK path: the card's didTapOk calls it.
  void congratsViewDidTapOk(KWRCTLuckyDrawCongratsView& view) override;

 private:
  std::shared_ptr<KWLuckyDrawHistoryObject> result_;
  std::shared_ptr<KWRCTLuckyDrawCongratsView> congratsView_;
};

}  // namespace tolvan
