#pragma once
// Stand-in of the testers' switch screen "Internal Settings" until the
// settings subsystem builds it. Only the tester configuration opens it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWInternalSettingViewController : public KWPlaceholderViewController {
 public:
  KWInternalSettingViewController()
      : KWPlaceholderViewController("KWInternalSettingViewController", "Internal Settings") {}
};

}  // namespace tolvan
