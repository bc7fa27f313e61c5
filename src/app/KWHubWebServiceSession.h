#pragma once
// What the web service sees of the hub's session: the login manager's session
// key (and clearing it on a server's "error_session"), and whether the hub
// uses the test servers. Holds the hub weakly; with the hub gone there is no
// key.

#include <memory>
#include <optional>
#include <string>

#include "webapi/KWWebServiceSession.h"

namespace tolvan {

class KWClientStream;

class KWHubWebServiceSession : public KWWebServiceSession {
 public:
  KWHubWebServiceSession(std::weak_ptr<KWClientStream> hub, bool imServerUseTest)
      : hub_(std::move(hub)), imServerUseTest_(imServerUseTest) {}

  std::optional<std::string> sessionKey() const override;
  void clearSessionKey() override;
  bool imServerUseTest() const override { return imServerUseTest_; }

 private:
  std::weak_ptr<KWClientStream> hub_;
  bool imServerUseTest_;
};

}  // namespace tolvan
