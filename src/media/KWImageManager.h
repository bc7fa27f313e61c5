#pragma once
// The manager of images: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWImageManager : public KWManager {
 public:
  explicit KWImageManager(KWClientStream& stream) : KWManager(stream, "KWImageManager") {}
};

}  // namespace tolvan
