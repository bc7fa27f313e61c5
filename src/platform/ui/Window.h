#pragma once
// The root of a screen's view tree: holds the first responder, receives
// raw touches from the input driver (or the desktop window) and runs the
// layout pass on the main loop when any view in it asks for one.

#include <memory>
#include <typeindex>
#include <unordered_map>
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

  // What the app attaches to a window for the views in it, one object per
  // type (e.g. the services of the account whose screens the window shows):
  // views find it through their window, so two windows of two accounts each
  // serve their own. A window popped over another takes its attachments.
  template <class T>
  void setAttachment(std::shared_ptr<T> value) {
    attachments_[std::type_index(typeid(T))] = std::static_pointer_cast<const void>(std::move(value));
  }
  template <class T>
  std::shared_ptr<const T> attachment() const {
    auto it = attachments_.find(std::type_index(typeid(T)));
    return it == attachments_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
  }
  void copyAttachmentsFrom(const Window& other) { attachments_ = other.attachments_; }

  // Posts one layout pass to the main loop (coalesced).
  void scheduleLayout();
  bool isLayoutScheduled() const { return layoutScheduled_; }

 private:
  std::weak_ptr<View> firstResponder_;
  std::shared_ptr<ViewController> rootViewController_;
  double windowLevel_ = 0;
  std::unique_ptr<TouchDispatcher> dispatcher_;
  bool layoutScheduled_ = false;
  std::unordered_map<std::type_index, std::shared_ptr<const void>> attachments_;
};

}  // namespace platform::ui
