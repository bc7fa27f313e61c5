#pragma once
// The forum's picker screens as the media routes (media/screens/
// KWMediaRoutes.h) that every feature opens: the photo and video picker
// (`kKWImagePickerRoute`; a single pick with a crop size is handed to the
// crop-to-size route) and the image review list (`kKWImageReviewRoute`, with
// Done; `kKWImageReviewUpdatesRoute`, in step). The camera, the crop and the
// image editor the screens ask for are media's own routes. Each flow builds
// its screens when subscribed and removes them before it answers.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddForumPickerRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
