#pragma once
// The in-app web pages as the app assembles them (see videochannel/module).

#include "hub/KWFeature.h"

namespace tolvan {

class KWWebFeature : public KWFeature {
 public:
  std::string_view name() const override { return "web"; }
  // The web engine (WebKitGTK where a display runs), the web pages'
  // routes (web/screens/KWWebRoutes.h, KWWebRoutes) and what the pages
  // offer the script host (KWWebScriptComponents).
  void install(const KWFeatureContext& context) override;
  // KWPreloadManager with its hidden web view over the engine port.
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
