/*
 * Wraps a view controller's callback-style dismissal in a signal that starts the work on
 * subscription and finishes from the completion callback.
 */
#include "util/ui/KWViewControllerDismissal.h"

#include "platform/ui/ViewController.h"

namespace tolvan {

rx::Signal<rx::Unit> sig_dismissViewControllerAnimated(
    const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) {
  return rx::Signal<rx::Unit>::create([controller, animated](const rx::Subscriber<rx::Unit>& s) {
    controller->dismissViewController(animated, [s] {
      s.sendNext(rx::unit);
      s.sendCompleted();
    });
    // The empty disposable has nothing to cancel: unsubscribing does not stop a dismissal already
    // begun.
    return rx::Disposable();
  });
}

}  // namespace tolvan
