#pragma once
// The view over a loading stream: the spinning ring, 50 × 50, centred.

#include <memory>

#include "platform/ui/View.h"

namespace tolvan {

class KWLoadingHUDView;

class KWTVStreamLoadingView : public platform::ui::View {
 public:
  KWTVStreamLoadingView();
  std::string className() const override { return "KWTVStreamLoadingView"; }
  void layoutSubviews() override;
  const std::shared_ptr<KWLoadingHUDView>& loadingHUD() const { return loadingHUD_; }

 private:
  std::shared_ptr<KWLoadingHUDView> loadingHUD_;
};

}  // namespace tolvan
