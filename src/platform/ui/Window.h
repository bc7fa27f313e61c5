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
  std::unique_ptr<TouchDispatcher> dispatcher_;
  bool layoutScheduled_ = false;
};

}  // namespace platform::ui
