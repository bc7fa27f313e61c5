#pragma once
// Stand-in of a live channel's share sheet until the sharing screens build
// it: the stream screen's share button presents it over the front-most
// screen, with the orientation it started in and the channel.

#include <cstdint>
#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WeakSelf.h"
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {

class KWStreamShareViewController : public KWPlaceholderViewController {
 public:
  KWStreamShareViewController(int64_t startingOrientation, uint64_t channelID)
      : KWPlaceholderViewController("KWStreamShareViewController", "Share"),
        startingOrientation_(startingOrientation),
        channelID_(channelID) {}
  int64_t startingOrientation() const { return startingOrientation_; }
  uint64_t channelID() const { return channelID_; }
  // The screen to come back to (held weakly).
  void setVcToReturnTo(std::weak_ptr<platform::ui::ViewController> vc) { vcToReturnTo_ = std::move(vc); }
  std::shared_ptr<platform::ui::ViewController> vcToReturnTo() const { return vcToReturnTo_.lock(); }

  // Presented in a navigation screen, it closes from its bar.
  void viewWillAppear(bool animated) override {
    KWPlaceholderViewController::viewWillAppear(animated);
    auto weak = platform::ui::weakSelf(this);
    navigationItem().setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
        localizedPhrase("ky_label_cancel"), platform::ui::BarButtonItemStyle::Plain,
        [weak](platform::ui::BarButtonItem&) {
          auto self = weak.lock();
          if (!self) return;
          platform::ui::ViewController* presented = self->navigationController();
          (presented ? presented : self.get())->dismissViewController(true);
        }));
  }

 private:
  int64_t startingOrientation_;
  uint64_t channelID_;
  std::weak_ptr<platform::ui::ViewController> vcToReturnTo_;
};

}  // namespace tolvan
