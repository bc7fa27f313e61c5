#pragma once
// Gives the banner manager its downloads (the banner files from the content
// CDN and the pictures, both over https) and the UI stack's banner
// operations: the splash screen pushed over the portal, the pop-up card
// presented over it, and taking either away.

namespace tolvan {

class KWClientStream;

void installBannerHooks(KWClientStream& hub);

}  // namespace tolvan
