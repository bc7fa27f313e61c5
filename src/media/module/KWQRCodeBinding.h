#pragma once
// What the QR-code manager asks of the managers above it, bound to the hub:
// the UI stack's profile navigation, which a scanned user's code and a
// "zub://qr/..." link open, a discussion's chat (only one the user is in)
// and a discussion's fresh view model.

#include <memory>

#include "media/KWQRCodeManager.h"

namespace tolvan {

class KWClientStream;

KWQRCodeManager::Hooks makeQRCodeHooks(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
