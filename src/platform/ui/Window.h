#pragma once
// The root of a screen's view tree: holds the first responder, receives
// raw touches from the input driver (or the desktop window) and runs the
// layout pass on the main loop when any view in it asks for one.

#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class TouchDispatcher;
class ViewController;

class Window : public View {
 public:
  Window();
  explicit Window(const Rect& frame);
  ~Window() override;

  std::string className() const override { return "Window"; }

  void makeKeyAndVisible();
  bool isKeyWindow() const;
  // The key window, or null.
  static Window* keyWindow();
  // Every window alive, in order of creation.
  static std::vector<Window*> allWindows();

  // The screen shown in the window: its view fills the window, and it
  // appears while the window is visible. Replacing it makes the old one
  // disappear.
  const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
  void setRootViewController(std::shared_ptr<ViewController> vc);
  // Front-most presented controller over the root (the root when none).
  ViewController* topViewController() const;
  // Normal 0, status bar 1000, alert 2000; higher levels are in front.
  double windowLevel() const { return windowLevel_; }
  void setWindowLevel(double level) { windowLevel_ = level; }
  // Keeps the root's appearance with the window's visibility.
  void didChangeVisibility();

  View* firstResponderView() const { return firstResponder_.lock().get(); }
  // Asks the current first responder to resign first; false if it refuses.
  bool setFirstResponder(View* view);
  void clearFirstResponder(View* view);

  // Raw input: each finger by id, in window coordinates.
  void fingersDown(const std::vector<std::pair<int, Point>>& fingers);
  void fingersMoved(const std::vector<std::pair<int, Point>>& fingers);
  void fingersUp(const std::vector<std::pair<int, Point>>& fingers);
  void cancelAllTouches();
  TouchDispatcher& touchDispatcher() { return *dispatcher_; }

  // Posts one layout pass to the main loop (coalesced).
  void scheduleLayout();
  bool isLayoutScheduled() const { return layoutScheduled_; }

 private:
  std::weak_ptr<View> firstResponder_;
  std::shared_ptr<ViewController> rootViewController_;
  double windowLevel_ = 0;
  std::unique_ptr<TouchDispatcher> dispatcher_;
  bool layoutScheduled_ = false;
};

}  // namespace platform::ui
