#pragma once
// The hub-facing web service: the one KWWebService of the process, made by
// the hub while it sets up its managers and handed out as `webService`. It is
// the web service core plus the hub's life-cycle events: it listens on the
// hub's bus for didLogout. The hub also calls reInitSessionRequests() when it
// re-creates the session managers, so that no answer meant for the previous
// session reaches the new one.

#include <memory>

#include "hub/KWEvents.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {

class KWWebService : public KWWebServiceCore, public KWEvents {
 public:
  using KWWebServiceCore::KWWebServiceCore;

  // KWEvents: the login manager's logout, guest logout, kick and disconnect.
  void didLogout() override { KWWebServiceCore::didLogout(); }

  // Empties the shared URL queue (RZURLConnection); its dropped requests are
  // answered with the cancellation error.
  static void reInitSessionRequests();
};

}  // namespace tolvan
