#pragma once
// Stand-in of the account screens's screen "Set Password" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWFBPasswordViewController : public KWPlaceholderViewController {
 public:
  KWFBPasswordViewController() : KWPlaceholderViewController("KWFBPasswordViewController", "Set Password") {}
};

}  // namespace tolvan
