#pragma once
// Stand-in of the account screens' authorisation screen for another app
// until that subsystem builds it.

#include <memory>

#include "ui/placeholders/KWAuthorizeParams.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWAuthorizationViewController : public KWPlaceholderViewController {
 public:
  explicit KWAuthorizationViewController(std::shared_ptr<const KWAuthorizeParams> parameters)
      : KWPlaceholderViewController("KWAuthorizationViewController", "Authorize"),
        parameters_(std::move(parameters)) {}
  const std::shared_ptr<const KWAuthorizeParams>& parameters() const { return parameters_; }

 private:
  std::shared_ptr<const KWAuthorizeParams> parameters_;
};

}  // namespace tolvan
