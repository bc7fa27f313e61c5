#pragma once
// The password row's field: its text never leaves through the edit menu,
// whether it is shown or hidden, so a password can't reach the pasteboard.

#include "platform/ui/TextField.h"

namespace tolvan {

class KWLoginPasswordField : public platform::ui::TextField {
 public:
  std::string className() const override { return "KWLoginPasswordField"; }
  bool canPerformEditAction(std::string_view action) const override {
    return action != "cut:" && action != "copy:";
  }
};

}  // namespace tolvan
