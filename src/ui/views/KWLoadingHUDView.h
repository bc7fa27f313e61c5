#pragma once
// The loading ring: the image "ele_ic_loading" spinning once every 2 s,
// a square of the smaller side, centred. It spins from creation and again
// when it enters a window or the app becomes active (the system drops layer
// animations in the background).

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLoadingHUDView : public platform::ui::View {
 public:
  explicit KWLoadingHUDView(const platform::ui::Rect& frame = {});
  ~KWLoadingHUDView() override;
  std::string className() const override { return "KWLoadingHUDView"; }
  static platform::ui::Size commonSize() { return {39, 39}; }

  platform::ui::ImageView& ring() const { return *ring_; }
  void startSpin();
  void stopSpin();
  bool isSpinning() const;

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  std::shared_ptr<platform::ui::ImageView> ring_;
  platform::Subscription becomeActive_;
};

}  // namespace tolvan
