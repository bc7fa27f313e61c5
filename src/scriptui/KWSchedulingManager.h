#pragma once
// Load scheduling: start-up work that must not compete with the first load
// of the script bundle waits on onRNLoaded, which sends one value 0.5 s after
// the bridge has loaded its script (0.5 s after subscription when it already
// had), or 5 s after subscription whichever comes first; it never fails.
// It is the hub's KWScriptLoading, which features outside the host wait on.

#include <functional>
#include <memory>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "ports/KWScriptHost.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::script {
class ScriptBridge;
}

namespace tolvan {

class KWRNLoadedScheduler;

class KWSchedulingManager : public KWManager, public KWNonSessionManager, public KWScriptLoading {
 public:
  static constexpr auto kLoadedDelay = std::chrono::milliseconds(500);
  static constexpr auto kLoadedTimeout = std::chrono::seconds(5);
  // The bridge current at the scheduler's first use (the host manager's).
  using BridgeSource = std::function<std::shared_ptr<platform::script::ScriptBridge>()>;

  explicit KWSchedulingManager(KWClientStream& stream, BridgeSource bridge = {});
  ~KWSchedulingManager() override;

  KWRNLoadedScheduler& rnLoadedScheduler();
  rx::Signal<rx::Unit> onRNLoaded() override;
  rx::Signal<rx::Unit> onRNLoadedWithoutDelay();

 private:
  rx::Signal<rx::Unit> loaded(bool delayed);

  BridgeSource bridge_;
  std::unique_ptr<KWRNLoadedScheduler> scheduler_;
};

}  // namespace tolvan
