#pragma once
// The conversation's pictures from and to the photo library, each a port
// the chat feature's module implements: the picture picker of its camera
// button (over its hub's picker route; a hub without it shows no camera
// button) and the picture viewer's save (the desktop's saved-photos album).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWChatPicturePicker {
 public:
  virtual ~KWChatPicturePicker() = default;
  // Up to `limit` pictures picked by the user, each handed over as it
  // arrives, in the order chosen.
  virtual void pickImages(uint32_t limit,
                          std::function<void(std::shared_ptr<platform::ui::Image>)> onImage) = 0;
};

class KWChatPhotoAlbum {
 public:
  virtual ~KWChatPhotoAlbum() = default;
  // `done` says whether the save worked.
  virtual void saveImageToPhotos(std::shared_ptr<platform::ui::Image> image,
                                 std::function<void(bool)> done) = 0;
};

}  // namespace tolvan
