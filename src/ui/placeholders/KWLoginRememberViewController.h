#pragma once
// Stand-in of the account screens' login screen with remembered accounts
// until that subsystem builds it; it keeps the choices the stacks make.

#include <cstdint>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWLoginRememberViewController : public KWPlaceholderViewController {
 public:
  KWLoginRememberViewController() : KWPlaceholderViewController("KWLoginRememberViewController", "Log In") {}

  bool showLoginAsGuest() const { return showLoginAsGuest_; }
  void setShowLoginAsGuest(bool v) { showLoginAsGuest_ = v; }
  // 2 skips the splash step.
  int32_t initialStep() const { return initialStep_; }
  void setInitialStep(int32_t step) { initialStep_ = step; }
  bool fromAuthorization() const { return fromAuthorization_; }
  void setFromAuthorization(bool v) { fromAuthorization_ = v; }

 private:
  bool showLoginAsGuest_ = false;
  int32_t initialStep_ = 0;
  bool fromAuthorization_ = false;
};

}  // namespace tolvan
