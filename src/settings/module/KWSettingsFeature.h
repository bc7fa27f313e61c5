#pragma once
// The settings as the app assembles them (hub/KWFeature.h; this folder's
// README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWSettingsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "settings"; }
  // The testers' screen's presenter (KWInternalSettingsPresenter) and the
  // port KWSettingsScreenServices (settings/screens; KWSettingsScreenBinding).
  void addManagers(KWManagerRegistry& managers) override;
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
