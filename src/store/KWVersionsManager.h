#pragma once
// After each login: compares the versions of the login info with the stored
// ones and starts only the refreshes that are needed, all at once; the
// result delivers once every refresh started has delivered. The managers
// that own the data run the refreshes (and store the new versions); until
// they exist here, each refresh is a hook that answers one empty value;
// the balance and the Facebook connection are written by the user manager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxDataLoginInfoGetReply;
class MoxDataUserAccountingInfo;
class MoxDataUserListVersion;

class KWVersionsManager : public KWManager {
 public:
  using Refresh = std::function<rx::Signal<rx::Unit>()>;
  // The owners' refreshes. Unset ones answer one empty value at once, except
  // the balance and the Facebook connection (the user manager's writes).
  struct Refreshers {
    Refresh userBasicInfo;
    Refresh userMoxInfo;
    Refresh updateSettings;
    Refresh buddyUidList;
    Refresh buddyInfoList;
    Refresh updateTagList;
    Refresh updateBuddyTagList;
    // The discussion manager's check of the login info's discussions; its
    // value is the signal of the follow-up refreshes, run after every chat
    // session was refreshed (`allSessionInfo`).
    std::function<rx::Signal<rx::Signal<rx::Unit>>(std::vector<std::shared_ptr<MoxDataUserListVersion>>)>
        discussions;
    Refresh allSessionInfo;
    std::function<rx::Signal<rx::Unit>(std::shared_ptr<MoxDataUserAccountingInfo>)> accountingInfo;
    std::function<rx::Signal<rx::Unit>(bool connected)> facebookConnected;
    Refresh facebookToken;
    // Whether the device's current Facebook token is still valid, and the
    // check of that token after the connection is confirmed (not guarded).
    std::function<bool()> facebookTokenStillValid;
    Refresh facebookTokenCheck;
    Refresh accountInfo;
    std::function<void()> fetchClanList;
    std::string facebookAppID;
  };

  explicit KWVersionsManager(KWClientStream& stream);

  void setRefreshers(Refreshers refreshers) { refreshers_ = std::move(refreshers); }

  // Deferred; fails with kNilParamError when the info is null or the current
  // user has no stored record.
  rx::Signal<rx::Unit> requestVersionBasedUpdatesForLoginInfo(std::shared_ptr<MoxDataLoginInfoGetReply> info);

  // Ends with the manager, that is with the session: the refreshes a login
  // started for it stop then.
  const rx::Lifetime& lifetime() const { return sessionLifetime(); }

 private:
  Refreshers refreshers_;
};

}  // namespace tolvan
