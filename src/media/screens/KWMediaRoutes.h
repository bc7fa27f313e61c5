#pragma once
// The routes of the media screens (shell/KWRoutes.h) that other features'
// screens open: the media feature's module (media/module) registers them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWRoute.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// The signed-in user's own QR code.
inline constexpr KWRoute<KWNoParams> kKWMyQRCodeRoute{"media/myQRCode"};
// The full-screen viewer of a picture address, pushed ({"url": text} from outside).
struct KWImageViewerParams {
  std::string url;
};
inline constexpr KWRoute<KWImageViewerParams> kKWImageViewerRoute{"media/imageViewer"};

// The media flows (media/module, KWMediaFlows), each run anew per
// subscription, its screens gone before it answers, and the adapter of its
// screen's delegate kept in the UI manager's proxy delegates until the flow
// ends or its subscriber lets go.
//
// The photo and video picker in a navigation controller over the front-most
// screen. Its first value closes it and is sent on: the chosen holders, or,
// with a limit of exactly 1, a crop size and an item, the item's full
// picture through the crop-to-size screen (an array of the cut picture).
// Then completes; a cancelled picker completes with no value; a picture that
// cannot be read fails with the nil-result error, a cancelled crop with the
// user-cancelled error.
struct KWImagePickerParams {
  KWCameraImageSelectOpts opts;
};
inline constexpr KWRoute<KWImagePickerParams, std::vector<KWImageOrAsset>> kKWImagePickerRoute{
    "media/picker"};
// The camera stand-in over the front-most screen: an array of the photo
// (empty when the capture gave none); cancelled, or with no camera, the
// user-cancelled error.
inline constexpr KWRoute<KWNoParams, std::vector<std::shared_ptr<platform::ui::Image>>> kKWCameraRoute{
    "media/camera"};
// The crop-to-size screen over the front-most screen with the picture
// redrawn upright: the cut picture; a cancel is the user-cancelled error.
struct KWImageCropParams {
  std::shared_ptr<platform::ui::Image> image;
  platform::ui::Size cropSize;
};
inline constexpr KWRoute<KWImageCropParams, std::shared_ptr<platform::ui::Image>> kKWImageCropRoute{
    "media/crop"};
// The image editor pushed on the front-most navigation controller: the
// edited picture; a cancel is the user-cancelled error. Either pops it.
struct KWImageEditorParams {
  std::shared_ptr<platform::ui::Image> image;
};
inline constexpr KWRoute<KWImageEditorParams, std::shared_ptr<platform::ui::Image>> kKWImageEditorRoute{
    "media/editor"};
// The full-screen picture of `url` over the front-most screen, which is
// given its own presentation style back when the viewer closes: one value
// once the viewer has appeared, then completion.
struct KWImageFullScreenParams {
  std::string url;
};
inline constexpr KWRoute<KWImageFullScreenParams> kKWImageFullScreenRoute{"media/fullScreen"};
// The image review screen pushed on the front-most navigation controller
// with a Done button: the final list on Done; Back fails with the
// user-cancelled error.
struct KWImageReviewParams {
  std::vector<KWImageOrAsset> imageOrAssets;
  uint64_t limit = 0;
};
inline constexpr KWRoute<KWImageReviewParams, std::vector<KWImageOrAsset>> kKWImageReviewRoute{
    "media/review"};
// The same screen without a Done button, for a screen that keeps in step
// with it: every list it publishes (each removal, edit and addition), then
// completion when it goes, however it is left (Back, a swipe).
inline constexpr KWRoute<KWImageReviewParams, std::vector<KWImageOrAsset>> kKWImageReviewUpdatesRoute{
    "media/reviewUpdates"};
// A video player for the address over the front-most screen, posting
// "KWVideoPlayingNotification" (YES now, NO when playback stops); with
// `closeOnError` a playback error also posts NO, shows "ky_error_unknown"
// and closes the player. One value once it is presented.
struct KWVideoPlayerParams {
  std::string url;
  bool closeOnError = false;
};
inline constexpr KWRoute<KWVideoPlayerParams> kKWVideoPlayerRoute{"media/videoPlayer"};

}  // namespace tolvan
