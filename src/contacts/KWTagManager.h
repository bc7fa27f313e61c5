#pragma once
// The manager of buddy tags: replaced with every session. For now it holds
// the refreshes that a login runs (the tag list, then the tag assignments);
// its feature fills in the rest.

#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWTagManager : public KWManager {
 public:
  explicit KWTagManager(KWClientStream& stream) : KWManager(stream, "KWTagManager") {}

  // Stores the tags with their names and the tag version.
  rx::Signal<rx::Unit> updateTagList();
  // Stores which buddies carry each tag (the reply's list for a tag replaces
  // the stored one) and the tag-assignment version, unless the reply names
  // a tag the store lacks.
  rx::Signal<rx::Unit> updateBuddyTagList();
};

}  // namespace tolvan
