#pragma once
// The root of the Facebook profile models: what the Facebook login manager
// caches and the avatar views show. It has no fields of its own; the
// profiles are KWFBInfoUser (any Facebook user) and KWFBInfoMe (the
// signed-in user's own). All of them can be kept in a keyed archive.

#include "platform/foundation/Archivable.h"

namespace tolvan {

class KWFBInfo : public platform::Archivable {
 public:
  ~KWFBInfo() override = default;
};

}  // namespace tolvan
