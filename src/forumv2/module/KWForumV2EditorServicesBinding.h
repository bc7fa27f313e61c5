#pragma once
// What the Forum V2 editor opens outside itself, bound to the hub: the UI
// manager's front-most screens, guest login, photo picker, camera, contact
// picker and image editor; the user store's names of mentioned users; the
// image manager's download of a web picture; and the category chooser.
// Each entry reads the hub at its call.

#include <memory>

#include "forumv2/editor/screen/ForumV2EditorServices.h"

namespace tolvan {

class KWClientStream;

ForumV2EditorServices kwForumV2EditorServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
