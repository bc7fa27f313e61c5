/*
 * Ties a view tree to its input, focus, root controller and layout passes, and keeps a
 * process-wide list of live windows and the current key window. Touches go straight to the
 * dispatcher, while layout requests are gathered into one main-loop task. The root controller's
 * appearance calls follow the window's visibility, both when the controller is replaced and when
 * the window is shown or hidden.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

namespace {
// Held weakly, so being key does not keep a window alive. Only makeKeyAndVisible assigns it, which
// is why keyWindow may cast back to Window.
std::weak_ptr<View> gKeyWindow;
std::vector<Window*>& registry() {
  static std::vector<Window*> windows;
  return windows;
}
}  // namespace

// A window made without a frame covers the screen, with its safe area.
Window::Window() : Window(Screen::main().bounds()) {
  setWindowSafeAreaInsets(Screen::main().safeAreaInsets());
}

Window::Window(const Rect& frame) : dispatcher_(std::make_unique<TouchDispatcher>(this)) {
  // A window is its own window, so views added to it find it from the start.
  window_ = this;
  setFrame(frame);
  registry().push_back(this);
}

Window::~Window() {
  std::erase(registry(), this);
  if (rootViewController_) {
    // A view that has since moved to another parent is left there.
    if (auto v = rootViewController_->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
  }
  dispatcher_.reset();
  if (gKeyWindow.lock().get() == this) gKeyWindow.reset();
}

void Window::makeKeyAndVisible() {
  gKeyWindow = platform::weakSelf(this);
  setHidden(false);
  setWindowRecursive(this);
  didChangeVisibility();
  // Requests made during construction were dropped, so one is made here.
  scheduleLayout();
}

std::vector<Window*> Window::allWindows() {
  // The caller gets a copy, unaffected by windows opening or closing, though its pointers keep no
  // window alive.
  return registry();
}

void Window::setRootViewController(std::shared_ptr<ViewController> vc) {
  if (vc == rootViewController_) return;
  // The local reference keeps the old controller alive through its disappearance calls, during
  // which the new one is already the root.
  auto old = std::move(rootViewController_);
  rootViewController_ = std::move(vc);
  bool visible = !isHidden();
  if (old) {
    if (visible) old->beginAppearanceTransition(false, false);
    if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
    if (visible) old->endAppearanceTransition();
  }
  if (rootViewController_) {
    auto& v = rootViewController_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    if (visible) rootViewController_->beginAppearanceTransition(true, false);
    // Index 0 puts the root's view behind views added directly to the window.
    insertSubview(v, 0);
    if (visible) rootViewController_->endAppearanceTransition();
  }
}

ViewController* Window::topViewController() const {
  ViewController* top = rootViewController_.get();
  while (top) {
    auto next = top->presentedViewController();
    if (!next) break;
    top = next.get();
  }
  return top;
}

void Window::didChangeVisibility() {
  if (!rootViewController_) return;
  // Acts only when visibility and appearance disagree, so repeated calls are harmless.
  if (!isHidden() && !rootViewController_->hasAppeared()) {
    rootViewController_->view();
    rootViewController_->beginAppearanceTransition(true, false);
    rootViewController_->endAppearanceTransition();
  } else if (isHidden() && rootViewController_->hasAppeared()) {
    rootViewController_->beginAppearanceTransition(false, false);
    rootViewController_->endAppearanceTransition();
  }
}

bool Window::isKeyWindow() const {
  return gKeyWindow.lock().get() == this;
}

Window* Window::keyWindow() {
  return static_cast<Window*>(gKeyWindow.lock().get());
}

bool Window::setFirstResponder(View* view) {
  View* current = firstResponderView();
  if (current == view) return true;
  if (current) {
    if (!current->canResignFirstResponder()) return false;
    // Cleared before the call, so code run by resigning sees no first responder. A refusal above
    // leaves everything unchanged.
    firstResponder_.reset();
    current->resignFirstResponder();
  }
  firstResponder_ = view ? platform::weakSelf(view) : std::weak_ptr<View>();
  return true;
}

void Window::clearFirstResponder(View* view) {
  // A late call from a former responder does not clear its successor.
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
void Window::cancelAllTouches() {
  dispatcher_->cancelAll();
}

void Window::scheduleLayout() {
  if (layoutScheduled_) return;
  auto weak = platform::weakSelf(this);
  if (weak.expired()) return;  // still being made; makeKeyAndVisible schedules one
  layoutScheduled_ = true;
  RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    // Reset before the pass, so a request made during layout posts another one.
    self->layoutScheduled_ = false;
    self->layoutIfNeeded();
  });
}

}  // namespace platform::ui
