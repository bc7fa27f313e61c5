#pragma once
// What the utilities need of the client hub: who is signed in and where. The
// hub implements it; tests use a small fake.

#include <cstdint>
#include <string>

namespace tolvan {

class KWStream {
 public:
  virtual ~KWStream() = default;
  // 0 when nobody is signed in.
  virtual uint64_t currentUserID() const = 0;
  // The user's region code ("SG", ...).
  virtual std::string region() const { return {}; }
};

}  // namespace tolvan
