#pragma once
// Stand-in of the contacts screens's screen "Contacts" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWContactsViewController : public KWPlaceholderViewController {
 public:
  KWContactsViewController() : KWPlaceholderViewController("KWContactsViewController", "Contacts") {}
};

}  // namespace tolvan
