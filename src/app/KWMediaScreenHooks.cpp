/*
 * Gives the QR code screen its save-to-album action, which writes the picture at once and reports
 * the result through the callback before returning.
 */
#include "app/KWMediaScreenHooks.h"

#include <memory>

#include "app/KWPhotoAlbum.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "platform/ui/Image.h"

namespace tolvan {

void installMediaScreenServices(KWClientStream&) {
  KWQRCodeScreenServices services;
  services.saveImageToPhotos = [](std::shared_ptr<platform::ui::Image> image,
                                  std::function<void(KWPhotoSaveResult)> done) {
    // A null image counts as Failed, and nothing is written for it.
    const bool saved = image && kw_savePictureToPhotoAlbum(*image);
    if (done) done(saved ? KWPhotoSaveResult::Saved : KWPhotoSaveResult::Failed);
  };
  KWQRCodeScreenServices::install(std::move(services));
}

}  // namespace tolvan
