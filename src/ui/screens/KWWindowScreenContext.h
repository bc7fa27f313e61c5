#pragma once
// The hub a window's screens belong to. The hub's root UI manager attaches
// its screen context to the window it shows; a base screen, a view or a cell
// made without a hub (the many screens whose constructors take only their
// data) reaches its hub's bus and analytics through the window it is in, so
// two windows of two hubs each report to their own hub. A window popped over
// another takes its attachments.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"

namespace tolvan {

void kwAttachScreenContext(platform::ui::Window& window, KWScreenContext context);
// The context of the view's window; null outside a window or in one no hub
// shows.
std::shared_ptr<const KWScreenContext> kwWindowScreenContext(const platform::ui::View* view);
// The screen's window, else the window of the screen that holds it (its
// parent or presenter) while its own view is not yet in one.
std::shared_ptr<const KWScreenContext> kwWindowScreenContext(const platform::ui::ViewController& screen);

}  // namespace tolvan
