#pragma once
// Marker of the managers that live for the whole process: they stay on the
// hub's bus across logouts and session changes. The hub sends
// streamDidLoadNonSessionManager once, when it has built its transports and
// every non-session manager.

namespace tolvan {

class KWNonSessionManager {
 public:
  virtual ~KWNonSessionManager() = default;
  virtual void streamDidLoadNonSessionManager() {}
};

}  // namespace tolvan
