#pragma once
// The logins the user typed (not the automatic ones at start or after a
// drop), as features that re-arm what a user set up once that user is back
// need them. The login manager provides it.

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWManualLogins {
 public:
  virtual ~KWManualLogins() = default;
  // One value per successful login typed by the user; hot.
  virtual rx::Signal<rx::Unit> manualLogin() const = 0;
};

}  // namespace tolvan
