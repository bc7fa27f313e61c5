#pragma once
// The page on screen: a scroll view that shows the engine's last picture and
// forwards taps (at the point tapped) and vertical drags (as page scrolls)
// to the engine, and sizes the engine's viewport to itself. The scroll view
// itself moves only as far as its bounce lets a drag pull it, which is what
// pull to refresh watches. Main loop only.

#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/ScrollView.h"

namespace platform::webview {

class WebEngine;

class WebContentView : public ui::ScrollView {
 public:
  static std::shared_ptr<WebContentView> create(std::shared_ptr<WebEngine> engine);
  explicit WebContentView(std::shared_ptr<WebEngine> engine);
  std::string className() const override { return "WebContentView"; }

  const std::shared_ptr<WebEngine>& engine() const { return engine_; }
  // The engine drew anew: show it.
  void pictureDidChange();
  void layoutSubviews() override;

 private:
  void setUp();
  void offsetDidChange(ui::Point offset);

  std::shared_ptr<WebEngine> engine_;
  std::shared_ptr<ui::View> pictureView_;
  Subscription offsetObservation_;
  double forwardedY_ = 0;
  bool wasDragging_ = false;
};

}  // namespace platform::webview
