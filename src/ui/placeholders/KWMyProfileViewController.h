#pragma once
// Stand-in of the profiles's screen "My Profile" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWMyProfileViewController : public KWPlaceholderViewController {
 public:
  KWMyProfileViewController() : KWPlaceholderViewController("KWMyProfileViewController", "My Profile") {}
};

}  // namespace tolvan
