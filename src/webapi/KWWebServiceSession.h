#pragma once
// What the web service needs of the session around it: the current session
// key, clearing it (a server's "error_session"), and whether the test
// servers are in use. The hub hands the web service one that reads the login
// manager and the internal settings; tests use a fixed one.

#include <optional>
#include <string>

namespace tolvan {

class KWWebServiceSession {
 public:
  virtual ~KWWebServiceSession() = default;
  virtual std::optional<std::string> sessionKey() const = 0;
  virtual void clearSessionKey() = 0;
  virtual bool imServerUseTest() const = 0;
};

}  // namespace tolvan
