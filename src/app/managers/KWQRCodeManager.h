#pragma once
// The manager of QR codes: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWQRCodeManager : public KWManager {
 public:
  explicit KWQRCodeManager(KWClientStream& stream) : KWManager(stream, "KWQRCodeManager") {}
};

}  // namespace tolvan
