#pragma once
// A lucky-draw view (native or script-UI) that the game-unavailable handler
// can ask for its "game not available" alert.

namespace tolvan {

class KWGameConnectableLuckyDrawView {
 public:
  virtual ~KWGameConnectableLuckyDrawView() = default;
  virtual void showGameNotAvailableAlert() = 0;
};

}  // namespace tolvan
