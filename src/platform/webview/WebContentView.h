#pragma once
// The page on screen: a scroll view that shows the engine's last picture and
// forwards taps (at the point tapped), vertical drags, the wheel and the
// scrolling keys (as page scrolls) to the engine, and sizes the engine's
// viewport to itself. The page scrolls by what the finger moved whether the
// view bounces or not; the scroll view itself moves only as far as its
// bounce lets a drag pull it, which is what pull to refresh watches. Main
// loop only.

#include <memory>

#include "platform/ui/ScrollInput.h"
#include "platform/ui/ScrollView.h"

namespace platform::webview {

class WebEngine;

class WebContentView : public ui::ScrollView, public ui::ScrollsOwnContent {
 public:
  static std::shared_ptr<WebContentView> create(std::shared_ptr<WebEngine> engine);
  explicit WebContentView(std::shared_ptr<WebEngine> engine);
  std::string className() const override { return "WebContentView"; }

  const std::shared_ptr<WebEngine>& engine() const { return engine_; }
  // The engine drew anew: show it.
  void pictureDidChange();
  void layoutSubviews() override;
  // The wheel and the keys scroll the page, not this view.
  bool scrollContentBy(ui::Point delta) override;

 private:
  void setUp();
  void panDidChange(ui::GestureRecognizer& pan);

  std::shared_ptr<WebEngine> engine_;
  std::shared_ptr<ui::View> pictureView_;
  // How far the finger had moved when the page was last scrolled by it.
  double forwardedY_ = 0;
};

}  // namespace platform::webview
