#pragma once
// The root UI manager: installs the root screens for the session type and
// keeps a weak reference to every base screen that has loaded.
// Lives as long as the hub. Its feature fills in the stacks; until then a
// reset is only counted and the registered screens form one list.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWUIManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWUIManager(KWClientStream& stream) : KWManager(stream, "KWUIManager") {}

  virtual void resetRootViewController() { ++resetCount_; }
  // The game of the current portal stack; none while another stack (or, until
  // the portal stacks come, any stack) is shown.
  virtual std::optional<uint32_t> portalGameID() const { return std::nullopt; }
  int resetCount() const { return resetCount_; }

  // Called by every base screen once its view has loaded; the screen is not
  // kept alive by it.
  virtual void registerViewController(const std::shared_ptr<platform::ui::ViewController>& viewController) {
    registeredVCs_.push_back(viewController);
  }
  const std::vector<std::weak_ptr<platform::ui::ViewController>>& registeredViewControllers() const {
    return registeredVCs_;
  }

 private:
  int resetCount_ = 0;
  std::vector<std::weak_ptr<platform::ui::ViewController>> registeredVCs_;
};

}  // namespace tolvan
