#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TouchDispatcher.h"

namespace platform::ui {

namespace {
std::weak_ptr<View> gKeyWindow;
}

Window::Window() : dispatcher_(std::make_unique<TouchDispatcher>(this)) { window_ = this; }

Window::Window(const Rect& frame) : Window() { setFrame(frame); }

Window::~Window() {
  dispatcher_.reset();
  if (gKeyWindow.lock().get() == this) gKeyWindow.reset();
}

void Window::makeKeyAndVisible() {
  gKeyWindow = weak_from_this();
  setHidden(false);
  setWindowRecursive(this);
  scheduleLayout();
}

bool Window::isKeyWindow() const { return gKeyWindow.lock().get() == this; }

Window* Window::keyWindow() { return static_cast<Window*>(gKeyWindow.lock().get()); }

bool Window::setFirstResponder(View* view) {
  View* current = firstResponderView();
  if (current == view) return true;
  if (current) {
    if (!current->canResignFirstResponder()) return false;
    firstResponder_.reset();
    current->resignFirstResponder();
  }
  firstResponder_ = view ? view->weak_from_this() : std::weak_ptr<View>();
  return true;
}

void Window::clearFirstResponder(View* view) {
  if (firstResponderView() == view) firstResponder_.reset();
}

void Window::fingersDown(const std::vector<std::pair<int, Point>>& f) {
  dispatcher_->handle(TouchPhase::Began, f);
}
void Window::fingersMoved(const std::vector<std::pair<int, Point>>& f) {
  dispatcher_->handle(TouchPhase::Moved, f);
}
void Window::fingersUp(const std::vector<std::pair<int, Point>>& f) {
  dispatcher_->handle(TouchPhase::Ended, f);
}
void Window::cancelAllTouches() { dispatcher_->cancelAll(); }

void Window::scheduleLayout() {
  if (layoutScheduled_) return;
  std::weak_ptr<View> weak = weak_from_this();
  if (weak.expired()) return;  // still being made; makeKeyAndVisible schedules one
  layoutScheduled_ = true;
  RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<Window>(weak.lock());
    if (!self) return;
    self->layoutScheduled_ = false;
    self->layoutIfNeeded();
  });
}

}  // namespace platform::ui
