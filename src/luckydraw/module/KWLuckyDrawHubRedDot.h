#pragma once
// The lucky draw's red dot over a hub: news in the session's red-dot store
// under the lucky draw's id, which the Me tab's row shows until the lucky
// draw is opened.

#include <memory>

#include "luckydraw/KWLuckyDrawRedDot.h"

namespace tolvan {

class KWClientStream;

class KWLuckyDrawHubRedDot : public KWLuckyDrawRedDot {
 public:
  explicit KWLuckyDrawHubRedDot(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  void raiseLuckyDrawRedDotForCoolDownEndedAt(platform::WallTime endedAt) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
