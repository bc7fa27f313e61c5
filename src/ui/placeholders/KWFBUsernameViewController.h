#pragma once
// Stand-in of the account screens's screen "Set User Name" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWFBUsernameViewController : public KWPlaceholderViewController {
 public:
  KWFBUsernameViewController() : KWPlaceholderViewController("KWFBUsernameViewController", "Set User Name") {}
};

}  // namespace tolvan
