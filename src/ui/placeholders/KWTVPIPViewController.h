#pragma once
// Stand-in of the live TV core's picture-in-picture player screen until that
// subsystem builds it: its view holds the picture-in-picture view.

#include <memory>

#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/placeholders/KWTVPIPView.h"

namespace tolvan {

class KWTVPIPViewController : public KWPlaceholderViewController {
 public:
  KWTVPIPViewController()
      : KWPlaceholderViewController("KWTVPIPViewController", "Live"),
        pipView_(std::make_shared<KWTVPIPView>()) {}
  void viewDidLoad() override {
    KWPlaceholderViewController::viewDidLoad();
    pipView_->setFrame(view()->bounds());
    view()->addSubview(pipView_);
  }
  const std::shared_ptr<KWTVPIPView>& pipView() const { return pipView_; }

 private:
  std::shared_ptr<KWTVPIPView> pipView_;
};

}  // namespace tolvan
