#pragma once
// Stand-in of the contacts screens's screen "Find Buddies" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWFindBuddyGroupViewController : public KWPlaceholderViewController {
 public:
  KWFindBuddyGroupViewController()
      : KWPlaceholderViewController("KWFindBuddyGroupViewController", "Find Buddies") {}
};

}  // namespace tolvan
