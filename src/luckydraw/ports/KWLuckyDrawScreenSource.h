#pragma once
// What the lucky-draw screens ask of the session's lucky draw: the
// configuration, the spin, the history, the servers, the default game, the
// draw's red dot seen and the analytics log of a tap. The session's
// lucky-draw manager implements it (its module provides it on the hub's
// ports); the screens read it anew for each call, so a screen outliving its
// session reaches none (no user session: no source, and the screens ask
// nothing). The TCP login's state is the login's own port (KWLoginState).
//
// Every signal delivers on the main loop and completes exactly once
// (a value then completion, or an error).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "luckydraw/KWLuckyDrawServerObject.h"
#include "luckydraw/KWLuckyDrawWebService.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLuckyDrawScreenSource {
 public:
  using ConfigPtr = std::shared_ptr<KWLuckyDrawConfigObject>;
  using GamePtr = std::shared_ptr<KWLuckyDrawGameObject>;
  using HistoryListPtr = std::shared_ptr<KWLuckyDrawHistoryListObject>;
  using ResultPtr = std::shared_ptr<KWLuckyDrawResultObject>;
  using Servers = KWLuckyDrawWebService::Servers;

  virtual ~KWLuckyDrawScreenSource() = default;

  virtual rx::Signal<ConfigPtr> luckyDrawConfigUsingCache(bool useCache) = 0;
  virtual rx::Signal<ResultPtr> doLuckyDrawForGame(const KWLuckyDrawGameObject& game,
                                                   const std::optional<KWLuckyDrawServerObject>& server) = 0;
  virtual rx::Signal<HistoryListPtr> history() = 0;
  virtual rx::Signal<Servers> fetchServersForGame(const KWLuckyDrawGameObject& game) = 0;
  virtual GamePtr defaultGameForConfig(const KWLuckyDrawConfigObject& config) = 0;
  virtual void changeDefaultGame(const KWLuckyDrawGameObject& game) = 0;
  // Marks the lucky draw's red dot seen and tells the red-dot listeners.
  virtual void clearLuckyDrawRedDot() = 0;
  virtual void logCmd(const std::string& cmd, const std::string& description) = 0;
};

}  // namespace tolvan
