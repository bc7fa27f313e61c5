#pragma once
// The messenger login's session key for the web services that sign their
// requests with it, as those services' managers need it: asked for when the
// login holds none, and cleared when a service refuses it (the next request
// asks anew). The login manager provides it.

#include <string>

#include "rx/Signal.h"

namespace tolvan {

class KWSessionKeys {
 public:
  virtual ~KWSessionKeys() = default;
  // The key, fetched over the messenger when none is held; fails while the
  // messenger is not logged in.
  virtual rx::Signal<std::string> requestSessionKeyIfNeeded() = 0;
  virtual void clearSessionKey() = 0;
};

}  // namespace tolvan
