#pragma once
// The messenger login's state, as screens that wait for the login read it
// (a spin waits until the messenger is logged in). The login manager
// provides it.

#include <cstdint>

#include "rx/Signal.h"

namespace tolvan {

class KWLoginState {
 public:
  virtual ~KWLoginState() = default;
  // KWClientLoginState: 2 logged in.
  virtual std::int64_t state() const = 0;
  // One value per change of state.
  virtual rx::Signal<std::int64_t> stateChanges() const = 0;
  virtual bool isTCPLoggedIn() const = 0;
};

}  // namespace tolvan
