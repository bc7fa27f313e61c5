#include "app/KWAppFeatures.h"

#include "videochannel/module/KWVideoChannelFeature.h"

namespace tolvan {

std::vector<std::unique_ptr<KWFeature>> makeAppFeatures() {
  std::vector<std::unique_ptr<KWFeature>> features;
  features.push_back(std::make_unique<KWVideoChannelFeature>());
  return features;
}

}  // namespace tolvan
