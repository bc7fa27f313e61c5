#pragma once
// The testers' samples: presentations that stack alerts and navigation
// stacks in the orders that once broke modal presentation, and alerts of
// every content kind and length. Each runs from the testers' screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvan {

class KWInternalSettingsViewController;

struct KWInternalSample {
  std::string title;
  std::function<void(const std::shared_ptr<KWInternalSettingsViewController>& screen)> run;
};

std::vector<KWInternalSample> kw_internalTransitionSamples();
std::vector<KWInternalSample> kw_internalAlertSamples();

}  // namespace tolvan
