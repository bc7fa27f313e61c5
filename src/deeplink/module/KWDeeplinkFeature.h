#pragma once
// The deep links and banners as the app assembles them (hub/KWFeature.h;
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWDeeplinkFeature : public KWFeature {
 public:
  std::string_view name() const override { return "deeplink"; }
  // The launch router with its delegates (KWLaunchRouterBinding).
  void addManagers(KWManagerRegistry& managers) override;
  // The banner manager's host (KWBannerBinding) and the deep-link
  // manager's navigator and sites look-up (KWDeeplinkNavigation).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
