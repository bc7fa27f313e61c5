#pragma once
// The modal that shows the server and role chooser, 250 points wide and
// centred over a black dimming of 35 %, with the grow-and-fade transition;
// portrait only. A tap on the dimming does nothing; the presenter listens
// to the two signals and dismisses it.

#include <memory>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawServerObject.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "ui/views/KWTransformTransitioning.h"

namespace tolvan {

class KWRCTLuckyDrawServerListView;

class KWRCTLuckyDrawServerAlertController : public platform::ui::ViewController,
                                            public KWTransformTransitioning<> {
 public:
  static std::shared_ptr<KWRCTLuckyDrawServerAlertController> initWithLuckyDrawServerArr(
      std::vector<KWLuckyDrawServerObject> servers);
  explicit KWRCTLuckyDrawServerAlertController(std::vector<KWLuckyDrawServerObject> servers);
  std::string className() const override { return "KWRCTLuckyDrawServerAlertController"; }

  rx::Signal<rx::Unit> didTapCancel() const;
  rx::Signal<KWLuckyDrawServerObject> didSelectServer() const;
  const std::shared_ptr<KWRCTLuckyDrawServerListView>& serverView() const { return serverView_; }

  uint32_t supportedInterfaceOrientations() const override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  std::shared_ptr<KWRCTLuckyDrawServerListView> serverView_;
};

}  // namespace tolvan
