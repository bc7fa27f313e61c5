#pragma once
// What the lucky-draw screens ask of the app: the session's lucky-draw
// manager (configuration, spin, history, servers, default game), the TCP
// login's state, the red dot of the lucky draw and the analytics log. The
// feature module (luckydraw/module) provides it on the hub's ports over the
// hub's managers of the moment; tests provide one of their own.
//
// Every signal delivers on the main loop and completes exactly once
// (a value then completion, or an error).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "luckydraw/KWLuckyDrawManager.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLuckyDrawScreenSource {
 public:
  using ConfigPtr = KWLuckyDrawManager::ConfigPtr;
  using GamePtr = KWLuckyDrawManager::GamePtr;
  using HistoryListPtr = KWLuckyDrawManager::HistoryListPtr;
  using ResultPtr = KWLuckyDrawManager::ResultPtr;
  using Servers = KWLuckyDrawManager::Servers;

  virtual ~KWLuckyDrawScreenSource() = default;

  virtual rx::Signal<ConfigPtr> luckyDrawConfigUsingCache(bool useCache) = 0;
  virtual rx::Signal<ResultPtr> doLuckyDrawForGame(const KWLuckyDrawGameObject& game,
                                                   const std::optional<KWLuckyDrawServerObject>& server) = 0;
  virtual rx::Signal<HistoryListPtr> history() = 0;
  virtual rx::Signal<Servers> fetchServersForGame(const KWLuckyDrawGameObject& game) = 0;
  virtual GamePtr defaultGameForConfig(const KWLuckyDrawConfigObject& config) = 0;
  virtual void changeDefaultGame(const KWLuckyDrawGameObject& game) = 0;

  // The login manager's state (2: logged in) and one value per change.
  virtual int64_t loginState() = 0;
  virtual rx::Signal<int64_t> loginStateChanges() = 0;
  virtual bool isTCPLoggedIn() = 0;

  // Marks the lucky draw's red dot seen and tells the red-dot listeners.
  virtual void clearLuckyDrawRedDot() = 0;
  virtual void logCmd(const std::string& cmd, const std::string& description) = 0;
};

}  // namespace tolvan
