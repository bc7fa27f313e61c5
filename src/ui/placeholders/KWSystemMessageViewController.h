#pragma once
// Stand-in of the chat screens's screen "System Messages" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWSystemMessageViewController : public KWPlaceholderViewController {
 public:
  KWSystemMessageViewController()
      : KWPlaceholderViewController("KWSystemMessageViewController", "System Messages") {}
};

}  // namespace tolvan
