#pragma once
// The desktop's answer to the phone's access prompts: when the app first
// asks for the photo library or the camera, an alert on the front-most
// screen lets the person allow or refuse, and the answer becomes the
// platform's state. Installed by the running app only (tests set the
// states or the answer the prompt gives).

#include <memory>

namespace tolvan {

class KWClientStream;

class KWAccessPrompts {
 public:
  static void install(std::weak_ptr<KWClientStream> hub);
  static void uninstall();
};

}  // namespace tolvan
