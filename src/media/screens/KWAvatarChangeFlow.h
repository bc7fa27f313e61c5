#pragma once
// A new avatar for the signed-in user, as My profile and the sign-up offer
// it: a sheet offers the camera and the photo album; the camera's photo
// goes through the crop-to-size screen, the album's single pick carries the
// crop size, so either way the picture is cut to a 175 × 175 square. The
// upload sends it to the file server as an avatar (its 160 × 160
// thumbnail made by the file client), then sets the file as the avatar id
// through the user manager, whose answer updates the stored profile.
//
// The UI stack's flows come in as functions the assembly binds (this
// layer is below the stacks).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
class KWImageOrAsset;
struct KWCameraImageSelectOpts;

class KWAvatarChangeFlow {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  static constexpr double kAvatarSide = 175;
  // The file server's source of avatars (a 160 × 160 thumbnail) and its
  // file type of pictures.
  static constexpr int64_t kUploadSource = 3;
  static constexpr int64_t kUploadFileType = 1;
  static constexpr const char* kCameraChoicePhrase = "ky_action_avatar_camera";
  static constexpr const char* kAlbumChoicePhrase = "ky_action_avatar_album";

  // The UI stack's media flows.
  struct Media {
    std::function<rx::Signal<std::vector<ImagePtr>>()> takePhoto;
    std::function<rx::Signal<ImagePtr>(ImagePtr, platform::ui::Size)> cropToSize;
    std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> pick;
  };

  // On subscription: the sheet over `from`; then the square picture and
  // completion. A cancel anywhere (the sheet, the camera, the picker, the
  // crop screen) completes without a value; other failures pass on.
  static rx::Signal<ImagePtr> chooseAvatar(const Media& media, platform::ui::ViewController& from);
  // The album's options: one image, cropped to the avatar's square.
  static KWCameraImageSelectOpts albumOptions();

  // On subscription: the upload, then the avatar id set; one value, then
  // completion. Without a picture the nil-parameter error.
  static rx::Signal<rx::Unit> uploadAvatar(std::weak_ptr<KWClientStream> hub, ImagePtr image);
  // The avatar id of an uploaded file: the 32 bytes its 64-digit lower-case
  // hex name spells; none for any other name.
  static std::optional<std::vector<uint8_t>> avatarIdForFileName(const std::string& fileName);
};

}  // namespace tolvan
