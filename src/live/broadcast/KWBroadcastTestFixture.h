/*
 * Runs the broadcast login against the devserver with recorders at its edges. SetUp installs the
 * hosts, the store helpers put tokens where the login looks for them, and makeLogin joins the hub,
 * the recorders and the callbacks into a manager. A token has to be known on both sides, so each
 * store helper makes it known to the server before writing it locally. The environment flag
 * useTestServers_ enters into the cache key, the refresh-token path and the manager's callback, so
 * a test sets it before storing tokens for the test servers.
 */
#pragma once
// Test-only: the live fixture (devserver, manual clock, manual reachability,
// a hub with file manager) plus the broadcast API as
// "stream.devserver.test" ("stream-test.devserver.test" for the test
// servers), the category file on "cdn.devserver.test", and stand-ins of what
// a screen-broadcast extension supplies: an RTMP live session, a logger, a
// service-information updater and an extension context, all recording.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/BroadcastApi.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/broadcast/KWBroadcastLoginManager.h"
#include "rx/Subject.h"
#include "util/KWFileManager.h"
#include "util/KWModelCache.h"
#include "util/KWSessionKeyEntry.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan::testing {

// Nothing streams here: state moves only through report(), the stream state only through
// setStreamState(), so a test decides when a connection comes or goes.
class FakeLiveSession : public LFScreenLiveSampleSession {
 public:
  uint64_t state() const override { return state_; }
  rx::Signal<uint64_t> stateChanges() const override { return changes_.signal(); }
  uint64_t streamState() const override { return streamState_; }
  void setStreamState(uint64_t s) override { streamState_ = s; }
  // Keeps the URL text and leaves both states as they were; a test that needs the session to react
  // calls report() afterwards.
  void startStreamingToRTMPURL(const platform::URL& url) override { started.push_back(url.absoluteString()); }
  void report(uint64_t state) {
    // The state is set before the signal fires, so a subscriber that reads state() in its handler
    // sees the value it was sent. Reporting the same state twice sends it twice.
    state_ = state;
    changes_.sendNext(state);
  }
  std::vector<std::string> started;

 private:
  // Starts out connected and running, so a test that reports nothing has a healthy stream.
  uint64_t state_ = LFLiveStateConnected;
  uint64_t streamState_ = LFStreamStateRunning;
  rx::Subject<uint64_t> changes_;
};

struct RecordingLogger : KWLogger {
  void log(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

struct RecordingUpdater : KWServiceInfoUpdater {
  void updateServiceInfo(const nlohmann::json& info) override { infos.push_back(info); }
  std::vector<nlohmann::json> infos;
};

// A cancel only adds to the list, so the test goes on and can check which error ended the request.
// makeLogin does not wire this context in.
struct RecordingContext : KWExtensionContext {
  void cancelRequestWithError(const platform::Error& error) override { errors.push_back(error); }
  std::vector<platform::Error> errors;
};

class KWBroadcastTest : public KWTVLiveTest {
 protected:
  // Both the server's default user and the default of the store helpers; the two have to agree for
  // a stored token to belong to the account the server answers with.
  static constexpr uint64_t kStreamer = 42;

  void SetUp() override {
    KWTVLiveTest::SetUp();
    auto live = nlohmann::json{{"liveWeb", {{"scheme", "https"}, {"host", "live.devserver.test"}}},
                               {"liveStreaming", {{"scheme", "https"}, {"host", "stream.devserver.test"}}},
                               {"sso", {{"scheme", "https"}, {"host", "sso.devserver.test"}}},
                               {"cdn", {{"scheme", "https"}, {"host", "cdn.devserver.test"}}}};
    // A deep copy, so changing the streaming host below leaves the live set alone; the other three
    // hosts are the same in both environments.
    auto test = live;
    test["liveStreaming"]["host"] = "stream-test.devserver.test";
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(
        nlohmann::json{{"hosts", {{"live", live}, {"test", test}}}}));
    // All three names lead to the one https port of the devserver, so live and test requests
    // differ by host name and not by address.
    auto& map = platform::net::hostMap();
    map.add("stream.devserver.test", 443, {"127.0.0.1", server().port("https")});
    map.add("stream-test.devserver.test", 443, {"127.0.0.1", server().port("https")});
    map.add("cdn.devserver.test", 443, {"127.0.0.1", server().port("https")});
    broadcast_ = devserver::BroadcastApi::of(server());
    // A failed ASSERT returns from SetUp, which keeps the next line from using a null pointer.
    ASSERT_TRUE(broadcast_);
    broadcast_->setDefaultUser(kStreamer);
  }
  void TearDown() override {
    // Goes before the base tear-down, because the manager's callbacks capture this fixture and its
    // collaborators include the hub. A test that keeps its own pointer to the login still holds it
    // alive past this line.
    login_.reset();
    KWTVLiveTest::TearDown();
  }

  // A second call replaces login_ with a new manager over the same session, logger and updater, so
  // the recorders carry on with their earlier entries.
  std::shared_ptr<KWBroadcastLoginManager> makeLogin() {
    KWBroadcastLoginManager::Collaborators c;
    c.stream = hub_;
    // Held weakly so the callback does not keep the hub alive; once the hub is gone the call does
    // nothing.
    std::weak_ptr<KWClientStream> weakHub = hub_;
    c.setUpSessionWithUserID = [weakHub](uint64_t uid) {
      if (auto h = weakHub.lock()) h->setUpSessionWithUserID(uid);
    };
    c.fileManager = hub_->managerFile();
    c.liveSession = session_;
    c.logger = logger_;
    c.serviceInfoUpdater = updater_;
    // Reads the member at each call, so a test can switch environment after the login was made.
    // The theme callback works the same way.
    c.useTestServers = [this] { return useTestServers_; };
    c.deviceToken = [] { return std::string("machine-1"); };
    c.themeType = [this] { return themeType_; };
    c.reachability = reachability_;
    login_ = KWBroadcastLoginManager::create(std::move(c));
    return login_;
  }

  // A session token of the streamer written into the shared store now.
  void storeSessionToken(const std::string& token, uint64_t uid = kStreamer) {
    broadcast_->addSession(token, uid);
    signIn(uid);
    // The user picks the directory, the app and environment pick the key within it: a token stored
    // for live is not found after switching to the test servers.
    auto cache = KWModelCache::withFullDirectoryPath(
        KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(uid));
    KWModelCacheOptions opts;
    opts.key = KWSharedCacheKeys::sessionKeyByAppID(KWBroadcastLoginManager::kLiveAppID, useTestServers_);
    opts.encrypt = true;
    KWSessionKeyEntry::registerArchiveClass();
    // Waits for the write to finish, so a manager created right after this call finds the token.
    wait(cache->writeValue(std::make_shared<KWSessionKeyEntry>(token), opts));
  }

  // A refresh token the server knows, expiring `left` from now, stored in the user's file.
  KWTVRefreshToken storeRefreshToken(platform::Duration left, uint64_t uid = kStreamer) {
    auto issued = broadcast_->issueRefreshToken(uid);
    // Counted from the manual clock. With 20 days left the token needs no renewal, with 6 days it
    // is due, and a negative `left` stores one that has already expired.
    KWTVRefreshToken token(issued["token_id"].get<uint64_t>(), issued["token"].get<std::string>(),
                           platform::clock().now() + left);
    hub_->managerFile()->writeToFullPath(
        KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(uid, useTestServers_),
        *token.encryptedData());
    (void)hub_->managerFile()->loadFromFullPath(
        KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(uid, useTestServers_));
    return token;
  }

  // Decodes the file anew on each call, so it shows what was really stored and not what a manager
  // holds in memory. Null when the content does not decode to a token.
  std::shared_ptr<KWTVRefreshToken> storedRefreshToken(uint64_t uid = kStreamer) {
    return KWTVRefreshToken::tokenWithEncryptedArchiveData(hub_->managerFile()->loadFromFullPath(
        KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(uid, useTestServers_)));
  }

  std::shared_ptr<devserver::BroadcastApi> broadcast_;
  // The same objects go into the collaborators, so what the manager does shows up directly through
  // these pointers.
  std::shared_ptr<FakeLiveSession> session_ = std::make_shared<FakeLiveSession>();
  std::shared_ptr<RecordingLogger> logger_ = std::make_shared<RecordingLogger>();
  std::shared_ptr<RecordingUpdater> updater_ = std::make_shared<RecordingUpdater>();
  std::shared_ptr<RecordingContext> context_ = std::make_shared<RecordingContext>();
  int64_t themeType_ = 0;
  std::shared_ptr<KWBroadcastLoginManager> login_;
};

}  // namespace tolvan::testing
