#pragma once
// Whether a control event's finger was lifted inside the control: the
// sender is a view, the event has touches of that view, and the first of
// them lies inside the view's bounds. False in every other case.

namespace platform::ui {
class Responder;
struct Event;
}  // namespace platform::ui

namespace tolvan {

bool touchesLieInsideView(const platform::ui::Responder* sender, const platform::ui::Event& event);

}  // namespace tolvan
