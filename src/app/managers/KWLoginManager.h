#pragma once
// Login, reconnect and logout over the messenger connection. Lives as long as
// the hub. Its feature fills it in; until then saved credentials are a user
// id kept in memory, and a guest logout only sends the logout messages.

#include <cstdint>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWLoginManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWLoginManager(KWClientStream& stream) : KWManager(stream, "KWLoginManager") {}

  // Saved credentials that are still valid.
  virtual bool hasPreviousSession() const { return savedUserID_ != 0; }
  virtual uint64_t userIdFromSavedCredentials() const { return savedUserID_; }
  void saveCredentialsForUserID(uint64_t userID) { savedUserID_ = userID; }

  // The logout messages of a guest session: willLogout and notifyDidLogout
  // now, didLogout later.
  virtual void logoutGuest();

 private:
  uint64_t savedUserID_ = 0;
};

}  // namespace tolvan
