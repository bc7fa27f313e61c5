#pragma once
// The port through which the QR code screens reach the layers above them
// (the photo album, the UI stack's picker for the scanner's album road): the
// media feature's module provides it on each hub (media/module), and the
// screen asks its hub's ports for it. Unset entries fail: a save without an
// album reports an error. The Facebook share is the sharing subsystem's own
// port (media/model/ports/KWQRCodeFacebookShare.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"

namespace tolvan {

class KWImageOrAsset;
struct KWCameraImageSelectOpts;

enum class KWPhotoSaveResult { Saved, NoPermission, Failed };

struct KWQRCodeScreenServices {
  // Saves the picture to the photo album; the answer comes once, on the main loop.
  std::function<void(std::shared_ptr<platform::ui::Image>, std::function<void(KWPhotoSaveResult)>)>
      saveImageToPhotos;
  // The UI stack's photo picker: the picked items once it has closed (no
  // value when cancelled).
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> pickImages;
};

}  // namespace tolvan
