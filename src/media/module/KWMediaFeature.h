#pragma once
// The media subsystem as the app assembles it (hub/KWFeature.h; the recipe
// is in src/app/README.md).

#include "hub/KWFeature.h"
#include "media/screens/KWMediaRoutes.h"

namespace tolvan {

class KWMediaFeature : public KWFeature {
 public:
  std::string_view name() const override { return "media"; }
  // KWQRCodeManager with the app's navigation (KWNavigator), through which
  // a scanned code opens a profile or a discussion's chat by route.
  void addManagers(KWManagerRegistry& managers) override;
  // The port KWAvatarChangeFlow::Media (media/screens: the UI manager's
  // camera, crop and pick, which My profile's and the sign-up's avatar change
  // run through), the port KWQRCodeScreenServices (media/screens): the QR code screen's
  // photo album (the saved-photos album of platform/photos, which the
  // chat's picture saves use too; a refused access is the screen's
  // no-permission answer) and the picker; the routes of the picture viewer,
  // of the own QR code and the media flows (KWMediaFlows).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
