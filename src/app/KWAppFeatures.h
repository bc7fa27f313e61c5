#pragma once
// The app's features: one line per subsystem that has a feature module
// (`<folder>/module`, hub/KWFeature.h). The hub runs them while it starts
// (KWClientStreamLaunch.cpp): their manager makers before any manager is
// made, their ports and routes once the lasting managers exist.

#include <memory>
#include <vector>

#include "hub/KWFeature.h"

namespace tolvan {

std::vector<std::unique_ptr<KWFeature>> makeAppFeatures();

}  // namespace tolvan
