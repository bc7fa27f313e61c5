#pragma once
// Facebook game connect: the user's game apps with their connection state,
// from the connect service ("game/connect/facebook/list/get" and ".../create"
// on its https base, in the payment service's request shape, behind the
// sign-on cookie), kept in memory and in the user's cache
// ("com.tolvan.gameconnect.list[.dev].v1"). Mode 1 serves a list up to 300 s
// old, mode 2 up to 14,400 s, mode 0 always fetches (a stamp in the future
// counts as stale); a failed fetch answers the kept list of any age. A
// successful connection drops the list so the next one shows the new states.
// Session manager; main loop only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "games/KWFBGameConnect.h"
#include "hub/KWManager.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWFBGameConnectManager : public KWManager {
 public:
  static constexpr double kShortListSeconds = 300;
  static constexpr double kLongListSeconds = 14400;
  static constexpr const char* kFBAuthNativeURL = "zub://gameconnect";

  // The sign-on token (which sets the sign-on cookie); unbound: the hub's
  // login manager's.
  struct Hooks {
    std::function<rx::Signal<std::string>()> ssoToken;
  };

  explicit KWFBGameConnectManager(KWClientStream& stream, Hooks hooks = {})
      : KWManager(stream, "KWFBGameConnectManager"), hooks_(std::move(hooks)) {}

  bool isTest() const;
  std::string listPathForCurrentEnv() const;
  // "https://<connect host>/" of the servers in use; empty when none is configured.
  std::string gameConnectURLForCurrentEnv() const;

  const std::optional<KWFBGameConnectList>& list();
  void setList(std::optional<KWFBGameConnectList> list);

  rx::Signal<KWFBGameConnectList> requestAppList() { return requestAppListWithMode(1); }
  rx::Signal<KWFBGameConnectList> requestAppListWithMode(int mode);
  // State 2 is refused without a request ("Unexpected fb connect state").
  rx::Signal<rx::Unit> requestConnectApp(uint32_t appID, uint32_t state);

  static platform::URL fbAuthNativeURL();
  std::optional<platform::URL> fbAuthRedirectURLForAppID(uint32_t appID) const;

 private:
  rx::Signal<std::string> ssoToken();
  Hooks hooks_;
  std::optional<KWFBGameConnectList> list_;
  bool listRead_ = false;
};

}  // namespace tolvan
