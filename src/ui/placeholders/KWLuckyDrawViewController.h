#pragma once
// Stand-in of the lucky draw's wheel until that subsystem builds it: it
// keeps the game it was opened for (0: every game).

#include <cstdint>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWLuckyDrawViewController : public KWPlaceholderViewController {
 public:
  explicit KWLuckyDrawViewController(uint32_t exclusiveGameID = 0)
      : KWPlaceholderViewController("KWLuckyDrawViewController", "Lucky Draw"), gameID_(exclusiveGameID) {}
  uint32_t exclusiveGameID() const { return gameID_; }

 private:
  uint32_t gameID_;
};

}  // namespace tolvan
