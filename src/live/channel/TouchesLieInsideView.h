#pragma once
// Whether a control event's finger was lifted inside the control: the
// sender is a view, the event has touches of that view, and the first of
// them lies inside the view's bounds. False in every other case.

#include "platform/ui/Forward.h"

namespace tolvan {

bool touchesLieInsideView(const platform::ui::Responder* sender, const platform::ui::Event& event);

}  // namespace tolvan
