#pragma once
// The port through which the QR code screens reach the layers above them
// (the photo album, the UI stack's picker for the scanner's album road): the
// media feature's module implements it on each hub (media/module), and the
// screen asks its hub's ports for it (a debug build stops when none is
// provided). The Facebook share is the sharing subsystem's own port
// (media/model/ports/KWQRCodeFacebookShare.h).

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

class KWQRCodeScreenServices {
 public:
  virtual ~KWQRCodeScreenServices() = default;
  // Saves the picture to the photo album; the answer comes once, on the main loop.
  virtual void saveImageToPhotos(std::shared_ptr<platform::ui::Image> image,
                                 std::function<void(KWPhotoSaveResult)> done) = 0;
  // The UI stack's photo picker: the picked items once it has closed (no
  // value when cancelled).
  virtual rx::Signal<std::vector<KWImageOrAsset>> pickImages(const KWCameraImageSelectOpts& opts) = 0;
};

}  // namespace tolvan
