#pragma once
// The games subsystem as the app assembles it (hub/KWFeature.h; the video
// channel's module is the template).

#include <memory>

#include "hub/KWFeature.h"

namespace tolvan {

class KWClientStream;
struct KWUIGameCatalog;

class KWGamesFeature : public KWFeature {
 public:
  std::string_view name() const override { return "games"; }
  // KWGameManager with the UI manager's App Store page; KWGameCCMSManager
  // (the script host's registered portal configurations once it keeps them).
  void addManagers(KWManagerRegistry& managers) override;
  void install(const KWFeatureContext& context) override;

 private:
  // The root UI manager's catalogue (KWUIManager::setGameCatalog), set at
  // install: the landing game, and from the session's game and
  // content-info managers the games with a portal, the catalogue's first
  // game, content without login, portal configurations and portal types.
  static void installGameCatalog(const std::weak_ptr<KWClientStream>& hub);
  static void fillGameCatalog(KWUIGameCatalog& catalog, const std::weak_ptr<KWClientStream>& hub);
};

}  // namespace tolvan
