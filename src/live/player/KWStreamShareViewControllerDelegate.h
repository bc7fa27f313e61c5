#pragma once
// What the stream share sheet asks of the screen it shares from: the view
// its "link copied" message shows in. The sheet belongs to the sharing
// screens; the stream screen answers it, so the question lives here, below
// both.

#include "platform/ui/Forward.h"

namespace tolvan {

class KWStreamShareViewControllerDelegate {
 public:
  virtual ~KWStreamShareViewControllerDelegate() = default;
  virtual platform::ui::View* viewForSuccessHUDForShareVC(platform::ui::ViewController& sheet) = 0;
};

}  // namespace tolvan
