/*
 * Decides whether a control's touch lies within its bounds from the first matching touch alone, so
 * a second finger on it changes nothing.
 */
#include "live/channel/TouchesLieInsideView.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace tolvan {

bool touchesLieInsideView(const platform::ui::Responder* sender, const platform::ui::Event& event) {
  const auto* view = dynamic_cast<const platform::ui::View*>(sender);
  if (!view) return false;
  for (const auto& touch : event.allTouches)
    if (touch && touch->view() == view) return view->bounds().contains(touch->locationInView(view));
  return false;
}

}  // namespace tolvan
