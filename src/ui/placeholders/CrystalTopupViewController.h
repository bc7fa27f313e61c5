#pragma once
// Stand-in of the crystal top-up screen until the payments screens build
// it: the gift keyboard's and the subscription sheet's top-up buttons push
// it, so the way to buying crystals is in place.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class CrystalTopupViewController : public KWPlaceholderViewController {
 public:
  CrystalTopupViewController() : KWPlaceholderViewController("CrystalTopupViewController", "Top Up") {}
};

}  // namespace tolvan
