#pragma once
// The hub's KWScriptScreens: component screens on the host manager's bridge
// of the moment, starting from its common properties. The script host's
// module provides it; features reach the host's screens through it alone.

#include <memory>

#include "ports/KWScriptHost.h"

namespace tolvan {

class KWReactManager;

class KWReactComponentScreens final : public KWScriptScreens {
 public:
  explicit KWReactComponentScreens(std::weak_ptr<KWReactManager> react);

  nlohmann::json commonProps() const override;
  std::shared_ptr<platform::ui::ViewController> makeComponentScreen(const std::string& module,
                                                                    nlohmann::json props) override;

 private:
  std::weak_ptr<KWReactManager> react_;
};

}  // namespace tolvan
