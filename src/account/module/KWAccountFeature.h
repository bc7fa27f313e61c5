#pragma once
// The account (sign-in, sign-up, authorisation) as the app assembles it
// (hub/KWFeature.h; this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWAccountFeature : public KWFeature {
 public:
  std::string_view name() const override { return "account"; }
  // The login manager (KWLoginBinding), the user and versions managers
  // (KWSessionBinding, KWFacebookTokenBinding, KWPostLoginSteps) bound to the
  // managers above them; KWAuthorizeManager with the UI manager's authorisation queue
  // (KWAuthorizeBinding); the UI manager's cancel of a pending request
  // answers through the manager of the session in force.
  void addManagers(KWManagerRegistry& managers) override;
  // The port KWLoginScreenServices (account/screens; KWLoginScreenBinding).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
