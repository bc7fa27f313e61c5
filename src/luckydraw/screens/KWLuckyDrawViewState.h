#pragma once
// The native lucky-draw view's state beside the configuration it shows, and
// how one refresh of that configuration runs.

#include <cstdint>
#include <memory>

#include "luckydraw/KWLuckyDrawConfigObject.h"

namespace tolvan {

enum KWLuckyDrawViewState : int32_t {
  // Until the first configuration answer: every part hidden.
  KWLuckyDrawViewStateInitial = 0,
  // A configuration with an available game, TCP logged in (or one game alone).
  KWLuckyDrawViewStateActive = 1,
  // A configuration without available games.
  KWLuckyDrawViewStateComingSoon = 2,
  // No configuration, not logged in, or a failed spin.
  KWLuckyDrawViewStateOffline = 3,
};

struct KWLuckyDrawViewStateConfigTuple {
  std::shared_ptr<KWLuckyDrawConfigObject> luckyDrawConfig;
  int32_t state = KWLuckyDrawViewStateInitial;

  static KWLuckyDrawViewStateConfigTuple config(std::shared_ptr<KWLuckyDrawConfigObject> c, int32_t s) {
    return {std::move(c), s};
  }
};

struct KWLuckyDrawRefreshMode {
  bool showLoading = false;
  bool useCache = false;

  static KWLuckyDrawRefreshMode loading(bool showLoading, bool useCache) { return {showLoading, useCache}; }
  bool operator==(const KWLuckyDrawRefreshMode&) const = default;
};

}  // namespace tolvan
