#pragma once
// A controller's modal dismissal as a signal.

#include <memory>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"

namespace tolvan {

// Cold: each subscription dismisses the controller (with `animated`), then
// sends one value and completes when the dismissal has completed. The
// controller is held until then.
rx::Signal<rx::Unit> sig_dismissViewControllerAnimated(
    const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);

}  // namespace tolvan
