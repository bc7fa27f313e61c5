#pragma once
// Stand-in of the account screens' authorisation screen for another app
// until that subsystem builds it.

#include <memory>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

// The request itself is the transport's record (net/KWAuthorizeParams.h);
// the stand-in only holds it.
struct KWAuthorizeParams;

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
