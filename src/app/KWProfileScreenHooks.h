#pragma once
// What the profile screens, the Me tab and the settings screens ask of the
// layers above them, bound to the hub: the UI manager's navigations, the
// theme switch, the root rebuild, the web pages; and the portal page's
// native view "KWMe".

namespace tolvan {

class KWClientStream;

void installProfileScreenServices(KWClientStream& hub);

}  // namespace tolvan
