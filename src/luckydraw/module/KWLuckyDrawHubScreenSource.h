#pragma once
// The lucky-draw screens' source (luckydraw/screens) over a hub: the
// session's lucky-draw manager of the moment, the login manager's state, the
// red-dot manager and the analytics service. Without a manager (no user
// session) the requests fail with the wrong-session error.

#include <memory>

#include "luckydraw/screens/KWLuckyDrawScreenSource.h"

namespace tolvan {

class KWClientStream;

class KWLuckyDrawHubScreenSource : public KWLuckyDrawScreenSource {
 public:
  explicit KWLuckyDrawHubScreenSource(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<ConfigPtr> luckyDrawConfigUsingCache(bool useCache) override;
  rx::Signal<ResultPtr> doLuckyDrawForGame(const KWLuckyDrawGameObject& game,
                                           const std::optional<KWLuckyDrawServerObject>& server) override;
  rx::Signal<HistoryListPtr> history() override;
  rx::Signal<Servers> fetchServersForGame(const KWLuckyDrawGameObject& game) override;
  GamePtr defaultGameForConfig(const KWLuckyDrawConfigObject& config) override;
  void changeDefaultGame(const KWLuckyDrawGameObject& game) override;
  int64_t loginState() override;
  rx::Signal<int64_t> loginStateChanges() override;
  bool isTCPLoggedIn() override;
  void clearLuckyDrawRedDot() override;
  void logCmd(const std::string& cmd, const std::string& description) override;

 private:
  std::shared_ptr<KWLuckyDrawManager> manager() const;
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
