#pragma once
// The media subsystem as the app assembles it (hub/KWFeature.h; the recipe
// is in src/app/README.md).

#include "hub/KWFeature.h"
#include "media/screens/KWMediaRoutes.h"

namespace tolvan {

class KWMediaFeature : public KWFeature {
 public:
  std::string_view name() const override { return "media"; }
  // KWQRCodeManager with the UI stack's profile and discussion navigation
  // (KWQRCodeBinding).
  void addManagers(KWManagerRegistry& managers) override;
  // The port KWAvatarChangeFlow::Media (media/screens: the UI manager's
  // camera, crop and pick, which My profile's and the sign-up's avatar change
  // run through), the port KWQRCodeScreenServices (media/screens): the QR code screen's
  // photo album (the saved-photos album of platform/photos, which the
  // chat's picture saves use too; a refused access is the screen's
  // no-permission answer) and the Facebook share of a code (the sharing
  // subsystem's link share, titled for a user's or a group's code); the
  // routes of the picture viewer and of the own QR code.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
