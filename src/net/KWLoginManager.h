#pragma once
// The messenger login. For every login it runs one chain: server discovery
// and connection of the session TCP client, pre-login, login, the session
// key, the long-term login token, the login info and the steps after a
// login. It holds the login state (0 disconnected, 1 logging in, 2 logged
// in), answers both TCP clients as their delegate, reconnects with a growing
// delay when the connection drops in a user session, handles kicks and
// logouts, keeps the login token and migrates older login items, and sends
// the network logs of slow requests every 60 s while logged in. Lives as
// long as the hub. Main loop only.
//
// Two login flows never interleave: a new flow, a logout, a kick and the end
// of background time cancel the one that runs (its subscriber gets the
// cancellation error), and only the newest flow can change the state or
// store a token.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "net/KWLoginRememberItem.h"
#include "net/KWLoginTimings.h"
#include "net/MoxNetworkLogGate.h"
#include "net/MoxTCPClient.h"
#include "net/ports/KWLoginState.h"
#include "net/ports/KWManualLogins.h"
#include "net/ports/KWSessionKeys.h"
#include "platform/foundation/Bytes.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

class KWLoginBaseCredential;
class KWLoginCredentials;
class KWClientFileVersion;
class KWLoginToken;
class KWModelCache;
class KWNetworkLog;
class KWServerConfigObj;
class MoxDataInitInfoGetReply;
class MoxDataLoginInfoGetReply;
class MoxDataLoginReplyData;
class MoxDataUpdateFileInfo;
class RZKeyChainItem;

enum KWClientLoginState : std::int64_t {
  KWClientLoginStateDisconnected = 0,
  KWClientLoginStateLogging = 1,
  KWClientLoginStateLoggedIn = 2,
};

// One candidate list of TCP connect servers.
struct KWServersList {
  std::string source;  // "TCPDomains", "UDPInitInfo" or "TCPInitInfo"
  std::vector<std::string> servers;
};

// An alert the UI layer shows for the login manager (kick, barred account).
struct KWLoginAlertRequest {
  std::string message;  // a phrase key, or the text itself
  bool messageIsPhraseKey = false;
  std::optional<std::string> okURL;  // opened in the in-app web view on OK
};

class KWLoginManager : public KWManager,
                       public KWNonSessionManager,
                       public MoxNetworkClientDelegate,
                       public MoxNetworkLogSink,
                       public KWSessionKeys,
                       public KWManualLogins,
                       public KWLoginState {
 public:
  // What the manager asks of the subsystems above it; the app's assembly
  // fills these in. Each may be empty.
  struct Hooks {
    std::function<platform::Bytes()> deviceID;  // the device token in bytes
    std::function<std::string()> deviceIDText;  // the device token text
    std::function<void()> launchAsGuest;
    std::function<void()> launchWithNoSession;
    std::function<void()> webServiceDidLogout;
    std::function<void()> clearAuthCookies;  // the web views' cookie data
    std::function<void()> invalidatePushToken;
    std::function<void()> removeTabbarIndex;  // "kKWDefaultTabbarIndexKeyV5" removed and saved
    std::function<void(const MoxDataLoginInfoGetReply&)> postLogin;  // version updates, sessions
    // The messenger limits of an updated client data file (the store's
    // shared limits object), and the list size the update's requests are
    // cut by (UDP or TCP); 5 and 50 without one.
    std::function<void(const nlohmann::json&)> updateMoxConstants;
    std::function<std::int64_t(bool udp)> requestListSizeLimit;
    // GET of a client data file; completes with the body, or none on failure.
    std::function<void(const std::string& url, std::function<void(std::optional<platform::Bytes>)>)> fetchURL;
    std::function<std::string(const std::string&)> facebookAppID;
    std::function<platform::Bytes()> authKeyPEM;  // "Mox_Auth" public key
  };

  static constexpr platform::Duration kConnectTimeout = std::chrono::seconds(30);
  static constexpr platform::Duration kDiscoveryTimeout = std::chrono::seconds(30);
  static constexpr platform::Duration kFallbackDelay = std::chrono::seconds(1);
  static constexpr platform::Duration kNetworkLogInterval = std::chrono::seconds(60);
  static constexpr platform::Duration kLogoutTimeout = std::chrono::seconds(5);

  // Made by the hub; becomes the delegate of both TCP clients and the sink of
  // the transport's network logs.
  static std::shared_ptr<KWLoginManager> create(KWClientStream& stream, Hooks hooks = {});
  explicit KWLoginManager(KWClientStream& stream);
  ~KWLoginManager() override;

  Hooks& hooks() { return hooks_; }
  // The reachability monitor (the shared one unless set before create's setUp).
  void setReachability(std::shared_ptr<platform::net::Reachability> reachability);
  // Random whole number 0...2 of the back-off (tests fix it).
  void setRandomSource(std::function<int()> random) { random_ = std::move(random); }

  // --- State and queries -----------------------------------------------------
  std::int64_t state() const override { return state_; }
  bool isTCPLoggedIn() const override { return state_ == KWClientLoginStateLoggedIn; }
  bool isUserSession() const;
  std::int64_t reconnectCount() const { return reconnectCount_; }
  const std::optional<platform::Bytes>& tcpDecryptionKey() const { return tcpDecryptionKey_; }
  const std::optional<KWLoginRememberItem>& loginItem() const { return loginItem_; }
  std::optional<std::string> mobileLoginMobileNumber() const;
  std::optional<std::string> mobileLoginMobileCountryCode() const;
  std::optional<std::string> mobileLoginMobileCountry() const;
  const KWLoginTimings& timings() const { return timings_; }
  nlohmann::json trackingAttribs() const;
  // One value per state change (the new state).
  rx::Signal<std::int64_t> stateChanges() const override { return stateSubject_.signal(); }
  rx::Signal<KWLoginAlertRequest> alertRequests() const { return alertSubject_.signal(); }

  std::uint64_t userIdFromSavedCredentials();
  bool hasPreviousSession() { return userIdFromSavedCredentials() != 0; }

  // --- Login entry points ----------------------------------------------------
  rx::Signal<rx::Unit> loginWithAccount(const std::string& account, const std::string& password,
                                        std::optional<std::string> captchaKey = std::nullopt,
                                        std::optional<std::string> captcha = std::nullopt);
  rx::Signal<rx::Unit> loginWithMobileNumber(const std::string& number, const std::string& countryCode,
                                             const std::string& country, const std::string& password,
                                             std::optional<std::string> captchaKey = std::nullopt,
                                             std::optional<std::string> captchaText = std::nullopt);
  rx::Signal<rx::Unit> loginWithFBToken(const std::string& token);
  void loginAfterSignupWithMobile(const std::string& number, const std::string& country,
                                  const std::string& countryCode, std::shared_ptr<KWLoginToken> token);
  void loginWithLoginToken(std::shared_ptr<KWLoginToken> token);
  rx::Signal<rx::Unit> loginWithCrendentials(std::shared_ptr<KWLoginBaseCredential> credentials);

  // --- Published events -------------------------------------------------------
  rx::Signal<rx::Unit> onTCPLogin();
  // A sign-in the user started succeeded (by account or mobile number and
  // password, and right after the first login of a mobile sign-up started);
  // the video channel re-arms its reminders on it.
  rx::Signal<rx::Unit> manualLogin() const override { return manualLogin_.signal(); }
  // A sign-in with the account the configuration names succeeded: no screen
  // started it, so nothing else launches the app for it.
  rx::Signal<rx::Unit> configuredAccountLogin() const { return configuredAccountLogin_.signal(); }

  // --- Discovery and connection ---------------------------------------------
  rx::Signal<rx::Unit> appInit();
  rx::Signal<KWServersList> requestTCPServersByTCPInitInfo();
  rx::Signal<KWServersList> requestTCPServersByUDPInitInfo();
  rx::Signal<rx::Unit> connectToTCPServers(std::vector<std::string> servers, std::size_t index);
  std::vector<std::string> tcpDomainServers();
  std::vector<std::string> serversAfterProcessingInitInfo(const std::shared_ptr<MoxProtobufObject>& body,
                                                          bool tcpMode);
  rx::Signal<rx::Unit> requestConnectTCPWithAddress(const std::string& address);
  rx::Signal<rx::Unit> requestConnectNonSessionTCPWithAddress(const std::string& address);
  std::shared_ptr<KWServerConfigObj> serverConfig() const;
  // The key the Facebook login wraps its key with: the configuration's PEM
  // ("keys.moxAuthPEM"), else the client data file of the authentication key.
  platform::Bytes authenticationKeyPEM() const;
  // The fixed debug server of "KWDirectTCP" (configuration "login.debugServer").
  std::string debugServer() const;

  // --- Reconnect, kick, logout -------------------------------------------------
  void loginAfterReconnect();
  std::shared_ptr<KWLoginCredentials> credentialsForReconnect();
  void kicked();
  void logout();
  void logoutWithoutUI();
  void logoutGuest();
  void switchServer();
  void disconnectClients();
  void disconnectTCPClient();
  void deleteLoginCache();
  rx::Signal<rx::Unit> requestLogout();
  static std::optional<std::string> urlForSpecialLoginError(std::uint32_t code);
  bool showUIForSpecialLoginError(const platform::Error& error);

  // --- Login token and older login items ----------------------------------------
  std::shared_ptr<KWLoginToken> loginToken();
  void setLoginToken(std::shared_ptr<KWLoginToken> token);
  std::shared_ptr<KWLoginToken> loadLoginToken();
  void saveLoginToken(const KWLoginToken& token);
  void deleteLoginStores();
  std::optional<platform::Bytes> loginTokenEncryptionKey();
  // The first older login item found, as credentials (none when none).
  std::shared_ptr<KWLoginBaseCredential> loadOldLoginCredentials();
  std::optional<std::int32_t> loadOldLoginUserID();
  void deleteOldLoginStores();
  static std::vector<std::string> oldLoginStoreNames();

  // --- Web session key, per-app session keys, single sign-on --------------------
  const std::optional<std::string>& sessionKey() const { return sessionKey_; }
  const std::optional<platform::WallTime>& sessionExpiry() const { return sessionExpiry_; }
  // Clears an expired key (or one without expiry).
  bool hasSessionKey();
  rx::Signal<std::string> requestSessionKeyIfNeeded() override;
  rx::Signal<std::string> requestSessionKey();
  void setupSessionKey(std::optional<std::string> key, std::optional<platform::WallTime> expiry);
  void clearSessionKey() override;
  void loadSessionKey();
  std::optional<platform::Bytes> sessionKeyEncryptionKey();
  std::string sessionKeyCachePathForCurrentEnv() const;
  std::string sessionKeySideEffectKey() const;
  rx::Signal<std::string> sessionKeyForAppID(std::uint32_t appID);
  rx::Signal<std::string> requestSessionKeyForAppID(std::uint32_t appID);
  rx::Signal<std::string> requestSessionKeyWithAppID(std::uint32_t appID);
  std::shared_ptr<KWModelCache> sessionKeysCache();
  void clearSessionKeysCache();
  rx::Signal<std::string> ssoToken();
  std::optional<std::string> currentSSOToken();
  // The "sso_key" cookie: secure, path "/", the configured web cookie domain.
  void setUpCookie(const std::string& key);
  void clearAuthCookies();
  // The live TV app's id (configuration "ids.tvAppId"): its key is cached 1 h.
  static std::uint32_t tvAppID();
  static std::string webCookieDomain();

  // --- Client data files ------------------------------------------------------------
  // Copies the shipped files missing from the root folder.
  void checkAndCopyBundleFilesIfNeeded();
  void streamDidLoadAllManagers() override;
  // From an init reply: asks for the listed files the store knows, with the
  // versions held; runs in the background.
  void checkAndUpdateClientFilesWithFileInfoArr(
      const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files, bool tcpMode);
  // Requests, downloads and verifies; every file is written (and its version
  // recorded) only once all of them verified. One value: the records applied.
  rx::Signal<std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>> updateClientFilesWithFileInfoArr(
      const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& wanted, bool tcpMode);
  void reloadConfigurations();
  std::shared_ptr<KWClientFileVersion> fileVersionStore() const;
  // One value per finished update: true when it was applied.
  rx::Signal<bool> clientFileUpdates() const { return clientFileUpdates_.signal(); }

  // --- Network logs -------------------------------------------------------------
  void queueNetworkLog(std::shared_ptr<KWNetworkLog> log) override;
  const std::map<std::uint64_t, std::vector<std::shared_ptr<KWNetworkLog>>>& networkLogs() const {
    return networkLogs_;
  }
  void sendNetworkLogs();

  // --- MoxNetworkClientDelegate ------------------------------------------------
  std::optional<platform::Bytes> sessionKeyForTCPClient(MoxTCPClient& client) override;
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override;
  void tcpClientDidConnectToServer(MoxTCPClient& client, const std::string& address) override;
  void tcpClientDidDisconnectWithError(MoxTCPClient& client, const platform::Error& error) override;

  // --- KWEvents -------------------------------------------------------------------
  void didBecomeActive(platform::ui::Application*) override;
  void willEndBackground(platform::ui::Application*) override;
  void didLaunchMessenger(platform::ui::Application*) override;
  void didChangeReachability(bool reachable);
  // At launch: a saved login reconnects; without one, the account of the
  // configuration ("login.account", "login.password": the devserver's demo
  // account under make run) logs in. Never consumes the launch.
  bool handleApplicationDidFinishLaunchingWithOptions(platform::ui::Application*,
                                                      const nlohmann::json&) override;

 private:
  // `login` with each success told on manualLogin first.
  rx::Signal<rx::Unit> signalManualLogin(rx::Signal<rx::Unit> login);
  struct ConnectEvent {
    MoxTCPClient* client;
    std::string address;
    std::optional<platform::Error> error;  // set for a disconnect
  };

  void setUp();
  void setState(std::int64_t state);
  // Signs in with the configuration's "login.account" and "login.password"
  // when an account is configured; false when none is.
  bool loginWithConfiguredAccount();
  std::uint64_t beginFlow();
  // Ends the flow that runs (its subscriber gets the cancellation error);
  // every later step of it finds itself no longer current.
  void cancelRunningFlow();
  bool isCurrentFlow(std::uint64_t flow) const { return flow == currentFlow_; }
  rx::Signal<rx::Unit> runFlow(std::shared_ptr<KWLoginBaseCredential> credentials, std::uint64_t flow);
  // The steps of flow `flow`; each records its moment only while that flow is
  // current.
  rx::Signal<std::shared_ptr<KWLoginCredentials>> requestLoginPrepareWithCredentials(
      std::shared_ptr<KWLoginCredentials> credentials, std::uint64_t flow);
  rx::Signal<std::shared_ptr<MoxDataLoginReplyData>> requestLoginWithCredentials(
      std::shared_ptr<KWLoginCredentials> credentials, std::uint64_t flow);
  rx::Signal<std::shared_ptr<MoxDataLoginReplyData>> requestLoginWithFacebook(const std::string& token,
                                                                              std::uint64_t flow);
  rx::Signal<std::shared_ptr<MoxDataLoginInfoGetReply>> requestLoginInfo();
  rx::Signal<std::shared_ptr<KWLoginToken>> requestLoginToken();
  rx::Signal<rx::Unit> requestLoginTokenIfNeeded(std::uint64_t flow);
  rx::Signal<rx::Unit> setUpSessionAfterLogin(std::uint64_t flow);
  void handleLoginCredentialsError(const platform::Error& error);
  rx::Signal<rx::Unit> connectClient(const std::shared_ptr<MoxTCPClient>& client, const std::string& address,
                                     bool nonSession);
  std::vector<std::string> filteredServers(const std::vector<std::string>& servers) const;
  void uponLogout();
  void commonUponLogout();
  void registerForNotify();
  void handleKickNotify(std::uint32_t reason);
  void scheduleReconnect(double seconds);
  rx::Signal<rx::Unit> requestSendNetworkLogArr(const std::vector<std::shared_ptr<KWNetworkLog>>& logs,
                                                std::uint64_t type);
  RZKeyChainItem& loginTokenKeyChain();

  Hooks hooks_;
  std::int64_t state_ = KWClientLoginStateDisconnected;
  std::int64_t reconnectCount_ = 0;
  std::uint64_t currentFlow_ = 0;
  std::optional<platform::Bytes> tcpDecryptionKey_;
  std::optional<KWLoginRememberItem> loginItem_;
  std::shared_ptr<KWLoginToken> loginToken_;
  std::unique_ptr<RZKeyChainItem> loginTokenKeyChain_;
  KWLoginTimings timings_;
  std::map<std::uint64_t, std::vector<std::shared_ptr<KWNetworkLog>>> networkLogs_;
  std::function<int()> random_;
  std::optional<std::string> sessionKey_;
  std::optional<platform::WallTime> sessionExpiry_;
  std::unique_ptr<RZKeyChainItem> sessionKeyEncryptionKeyKeyChain_;
  std::shared_ptr<KWModelCache> sessionKeysCache_;
  std::uint64_t sessionKeysCacheUser_ = 0;
  std::shared_ptr<platform::net::Reachability> reachability_;
  platform::Subscription reachabilityObservation_;
  // The logout request whose reply disconnects the clients.
  platform::Subscription pendingLogout_;
  bool logoutDisconnectPending_ = false;
  rx::Subject<rx::Unit> onTCPLoginSubject_;
  rx::Subject<rx::Unit> manualLogin_;
  rx::Subject<rx::Unit> configuredAccountLogin_;
  rx::Subject<std::int64_t> stateSubject_;
  rx::Subject<KWLoginAlertRequest> alertSubject_;
  rx::Subject<bool> clientFileUpdates_;
  rx::Subject<ConnectEvent> connectEvents_;
  // Cancels the flow that runs when a newer one starts.
  rx::Subject<std::uint64_t> flowCancelled_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
