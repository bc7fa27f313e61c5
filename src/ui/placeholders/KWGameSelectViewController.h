#pragma once
// Stand-in of the games's screen "Choose a Game" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWGameSelectViewController : public KWPlaceholderViewController {
 public:
  KWGameSelectViewController() : KWPlaceholderViewController("KWGameSelectViewController", "Choose a Game") {}
};

}  // namespace tolvan
