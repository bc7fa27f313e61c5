#pragma once
// Stand-in of the account screens's screen "Connect Facebook" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWFBConnectViewController : public KWPlaceholderViewController {
 public:
  KWFBConnectViewController()
      : KWPlaceholderViewController("KWFBConnectViewController", "Connect Facebook") {}
};

}  // namespace tolvan
