#pragma once
// The avatar change's screens and upload as the profile and sign-up screens
// ask for them: the UI manager's media flows bound into the media layer's
// avatar flow.

#include <memory>

#include "media/screens/KWAvatarChangeFlow.h"

namespace tolvan {

class KWClientStream;

// The UI manager's camera, crop to a size and pick, found through the hub
// at each call (nothing, once either is gone).
KWAvatarChangeFlow::Media kwAvatarChangeMedia(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
