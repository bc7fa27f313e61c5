/*
 * Lets a test play the server for the lucky-draw screens. The builders fill web response items and
 * pass them through the real model constructors, so screens get the same objects as in the app.
 * FakeLuckyDrawSource records each request and leaves it open until the test answers or fails it,
 * and it doubles as the login state. luckyDrawTestContext puts that one object on both ports.
 */
#pragma once
// Test-only: a lucky-draw screen source whose requests the test answers by
// hand (each call opens a subject the test completes), a region's
// configuration built from a short list of games, and the ports that go
// with it (the views' services presenting on a root screen).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/views/KWLuckyDrawViewsTestSupport.h"
#include "net/ports/KWLoginState.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ViewController.h"
#include "rx/Subject.h"

namespace tolvan::testing {

// One game as a test describes it; luckyDrawTestConfig turns it into a response item, with
// `hidden` becoming the item's spinFilter and each id in `catIDs` becoming a category named "Prize
// <id>".
struct LuckyDrawTestGame {
  int32_t gameID;
  std::string name;
  std::vector<int32_t> catIDs;
  bool canDraw = true;
  bool hidden = false;
  bool multiServer = false;
  bool mobile = false;
};

inline std::shared_ptr<KWLuckyDrawConfigObject> luckyDrawTestConfig(
    const std::vector<LuckyDrawTestGame>& games, double coolDownSeconds = 0) {
  KWWebLuckyDrawConfigResponseItem item;
  for (const auto& g : games) {
    KWWebLuckyDrawGameConfigResponseItem game;
    game.gameID = g.gameID;
    game.code = "g" + std::to_string(g.gameID);
    game.name = g.name;
    game.versionStr = "1";
    game.spinFilter = g.hidden;
    game.hasMultiServer = g.multiServer;
    game.isMobileGame = g.mobile;
    for (int32_t id : g.catIDs) {
      KWWebLuckyDrawGameCategoryConfigResponseItem cat;
      cat.catID = id;
      cat.name = "Prize " + std::to_string(id);
      cat.bgColorHex = "#3d7be0";
      game.prizeCategoryConfig.push_back(cat);
    }
    item.gameSetting.push_back(game);
  }
  // Server time and cool-down end come from one reading of the clock, so they differ by exactly
  // the seconds asked for. With 0 or less the cool-down stays unset.
  const auto now = platform::clock().now();
  item.serverTime = now;
  if (coolDownSeconds > 0)
    item.coolDown =
        now + std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(coolDownSeconds));
  auto config = std::make_shared<KWLuckyDrawConfigObject>("SG", &item);
  // canDraw is not set through the response item, so it is written on the built objects by
  // position. This relies on allGames() keeping the order and number of the games given.
  for (size_t i = 0; i < games.size(); ++i) config->allGames()[i]->canDraw = games[i].canDraw;
  return config;
}

// The prize is named after `catID` just as in luckyDrawTestConfig, so a result for category 3
// matches the "Prize 3" slice of a configuration that lists 3.
inline std::shared_ptr<KWLuckyDrawResultObject> luckyDrawTestResult(int32_t catID, double coolDownSeconds) {
  KWWebDoLuckyDrawResultResponseItem item;
  KWWebLuckyDrawHistoryResponseItem history;
  history.prizeCatID = catID;
  history.title = "Congratulations!";
  history.note = "Sent to your game mailbox.";
  history.prize = KWWebLuckyDrawPrizeResponseItem{};
  history.prize->name = "Prize " + std::to_string(catID);
  item.history = history;
  const auto now = platform::clock().now();
  item.serverTime = now;
  item.coolDown =
      now + std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(coolDownSeconds));
  return std::make_shared<KWLuckyDrawResultObject>(&item);
}

// Entries are numbered from 0: 3 gives categories 0, 1 and 2, each with its prize, and 0 gives an
// empty list.
inline std::shared_ptr<KWLuckyDrawHistoryListObject> luckyDrawTestHistory(size_t entries) {
  KWWebLuckyDrawHistoriesResponseItem item;
  for (size_t i = 0; i < entries; ++i) {
    KWWebLuckyDrawHistoryResponseItem h;
    h.prizeCatID = int32_t(i);
    h.title = "Won";
    h.prize = KWWebLuckyDrawPrizeResponseItem{};
    h.prize->name = "Prize " + std::to_string(i);
    item.histories.push_back(h);
  }
  return std::make_shared<KWLuckyDrawHistoryListObject>("SG", &item, 5);
}

class FakeLuckyDrawSource : public KWLuckyDrawScreenSource, public KWLoginState {
 public:
  template <class T>
  struct Pending {
    // Held by pointer, so a signal already handed out stays tied to its subject when the vector of
    // pending requests grows and moves its elements.
    std::shared_ptr<rx::Subject<T>> subject = std::make_shared<rx::Subject<T>>();
    // Sends the value and then completes, as the source's contract asks; call either this or fail,
    // once per request.
    void answer(T value) {
      subject->sendNext(std::move(value));
      subject->sendCompleted();
    }
    void fail(platform::Error error) { subject->sendError(std::move(error)); }
  };

  std::vector<bool> configCalls;  // useCache of each
  std::vector<Pending<ConfigPtr>> configs;
  std::vector<Pending<ResultPtr>> spins;
  std::vector<Pending<HistoryListPtr>> histories;
  std::vector<Pending<Servers>> servers;
  // The server passed with each spin, at the same index as its entry in `spins`.
  std::vector<std::optional<KWLuckyDrawServerObject>> spinServers;
  std::optional<int64_t> defaultGameID;
  std::vector<int64_t> defaultsChanged;
  std::vector<std::string> logged;
  int redDotsCleared = 0;
  // 2 is the logged-in value, so a screen under test starts logged in and asks for its
  // configuration as soon as it is built.
  int64_t loginState = 2;
  rx::Subject<int64_t> stateSubject;

  rx::Signal<ConfigPtr> luckyDrawConfigUsingCache(bool useCache) override {
    configCalls.push_back(useCache);
    configs.emplace_back();
    return configs.back().subject->signal();
  }
  rx::Signal<ResultPtr> doLuckyDrawForGame(const KWLuckyDrawGameObject&,
                                           const std::optional<KWLuckyDrawServerObject>& server) override {
    spinServers.push_back(server);
    spins.emplace_back();
    return spins.back().subject->signal();
  }
  rx::Signal<HistoryListPtr> history() override {
    histories.emplace_back();
    return histories.back().subject->signal();
  }
  rx::Signal<Servers> fetchServersForGame(const KWLuckyDrawGameObject&) override {
    servers.emplace_back();
    return servers.back().subject->signal();
  }
  // Null when no default was chosen or when the chosen game is not among the configuration's
  // available games.
  GamePtr defaultGameForConfig(const KWLuckyDrawConfigObject& config) override {
    if (!defaultGameID) return nullptr;
    for (const auto& g : config.availableGames())
      if (g->gameID == *defaultGameID) return g;
    return nullptr;
  }
  void changeDefaultGame(const KWLuckyDrawGameObject& game) override {
    // Kept as the new default too, so the next defaultGameForConfig returns this game, as a screen
    // expects after a selection.
    defaultGameID = game.gameID;
    defaultsChanged.push_back(game.gameID);
  }
  int64_t state() const override { return loginState; }
  rx::Signal<int64_t> stateChanges() const override { return stateSubject.signal(); }
  bool isTCPLoggedIn() const override { return loginState == 2; }
  void clearLuckyDrawRedDot() override { ++redDotsCleared; }
  void logCmd(const std::string& cmd, const std::string& description) override {
    logged.push_back(cmd + ":" + description);
  }
  void setLoginState(int64_t s) {
    // The field changes before the signal is sent, because a subscriber may call isTCPLoggedIn()
    // while handling the value and must see the new state.
    loginState = s;
    stateSubject.sendNext(s);
  }
};

// Ports for the lucky-draw screens: the source and what the views ask,
// presenting on the front-most screen above `root`.
inline KWScreenContext luckyDrawTestContext(std::shared_ptr<KWLuckyDrawScreenSource> source,
                                            std::function<platform::ui::ViewController*()> front,
                                            bool facebookConnected = true) {
  auto ports = std::make_shared<KWPorts>();
  // A fake source answers the TCP login's state too.
  if (auto login = std::dynamic_pointer_cast<KWLoginState>(source)) ports->provide<KWLoginState>(login);
  // The source is moved away here, so the cast to KWLoginState has to come before this line.
  ports->provide<KWLuckyDrawScreenSource>(std::move(source));
  auto views = std::make_shared<KWLuckyDrawTestFront>();
  views->connected = facebookConnected;
  views->front = std::move(front);
  views->provideTo(*ports, views);
  return KWScreenContext({}, ports);
}

}  // namespace tolvan::testing
