/*
 * Forwards the lucky-draw screens' calls to whichever managers the hub has at that moment. Nothing
 * is cached between calls, so a screen can keep this source while sessions change. Each method has
 * its own answer for a missing manager: requests fail through their signal, state queries report a
 * disconnected login, and the remaining calls do nothing or return null.
 */
#include "luckydraw/module/KWLuckyDrawHubScreenSource.h"

#include "hub/KWClientStream.h"
#include "luckydraw/module/KWLuckyDrawEntry.h"
#include "net/KWLoginManager.h"
#include "notifications/KWRedDotManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

// Null when the hub is gone or has no lucky-draw manager; each caller handles both cases alike.
std::shared_ptr<KWLuckyDrawManager> KWLuckyDrawHubScreenSource::manager() const {
  auto hub = hub_.lock();
  return hub ? hub->manager<KWLuckyDrawManager>() : nullptr;
}

// The manager is picked when this is called, not when the signal is subscribed to, so a signal
// kept across a change of session still belongs to the earlier manager. The other requests work
// the same way.
rx::Signal<KWLuckyDrawHubScreenSource::ConfigPtr> KWLuckyDrawHubScreenSource::luckyDrawConfigUsingCache(
    bool useCache) {
  auto m = manager();
  return m ? m->luckyDrawConfigUsingCache(useCache)
           : rx::Signal<ConfigPtr>::error(KWErrorUtility::wrongSessionError());
}

rx::Signal<KWLuckyDrawHubScreenSource::ResultPtr> KWLuckyDrawHubScreenSource::doLuckyDrawForGame(
    const KWLuckyDrawGameObject& game, const std::optional<KWLuckyDrawServerObject>& server) {
  auto m = manager();
  return m ? m->doLuckyDrawForGame(game, server)
           : rx::Signal<ResultPtr>::error(KWErrorUtility::wrongSessionError());
}

rx::Signal<KWLuckyDrawHubScreenSource::HistoryListPtr> KWLuckyDrawHubScreenSource::history() {
  auto m = manager();
  return m ? m->history() : rx::Signal<HistoryListPtr>::error(KWErrorUtility::wrongSessionError());
}

rx::Signal<KWLuckyDrawHubScreenSource::Servers> KWLuckyDrawHubScreenSource::fetchServersForGame(
    const KWLuckyDrawGameObject& game) {
  auto m = manager();
  return m ? m->fetchServersForGame(game) : rx::Signal<Servers>::error(KWErrorUtility::wrongSessionError());
}

// Null here can simply mean there is no manager, so the caller must accept having no default game.
KWLuckyDrawHubScreenSource::GamePtr KWLuckyDrawHubScreenSource::defaultGameForConfig(
    const KWLuckyDrawConfigObject& config) {
  auto m = manager();
  return m ? m->defaultGameForConfig(config) : nullptr;
}

void KWLuckyDrawHubScreenSource::changeDefaultGame(const KWLuckyDrawGameObject& game) {
  if (auto m = manager()) m->changeDefaultGame(game);
}

int64_t KWLuckyDrawHubScreenSource::loginState() {
  auto hub = hub_.lock();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  return login ? login->state() : KWClientLoginStateDisconnected;
}

// Without a login manager the signal neither emits nor ends. It does not switch to a manager that
// appears later; that takes a new call.
rx::Signal<int64_t> KWLuckyDrawHubScreenSource::loginStateChanges() {
  auto hub = hub_.lock();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  return login ? login->stateChanges() : rx::Signal<int64_t>::never();
}

bool KWLuckyDrawHubScreenSource::isTCPLoggedIn() {
  auto hub = hub_.lock();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  return login && login->isTCPLoggedIn();
}

// Uses the id that KWLuckyDrawHubRedDot raises the dot under; with different ids the dot would
// stay.
void KWLuckyDrawHubScreenSource::clearLuckyDrawRedDot() {
  auto hub = hub_.lock();
  if (auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr)
    redDots->clearRedDotWithId(KWLuckyDrawEntry::kRedDotID, true);
}

void KWLuckyDrawHubScreenSource::logCmd(const std::string& cmd, const std::string& description) {
  if (auto hub = hub_.lock()) hub->analytics()->logCmd(cmd, description);
}

}  // namespace tolvan
