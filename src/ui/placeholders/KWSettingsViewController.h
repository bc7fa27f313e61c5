#pragma once
// Stand-in of the settings's screen "Settings" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWSettingsViewController : public KWPlaceholderViewController {
 public:
  KWSettingsViewController() : KWPlaceholderViewController("KWSettingsViewController", "Settings") {}
};

}  // namespace tolvan
