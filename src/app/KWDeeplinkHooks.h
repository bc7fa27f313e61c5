#pragma once
// Binds the deep links and the launch routing to the rest of the app: the
// deep-link manager's navigator (the root UI manager's operations, the live
// navigation, the landing manager's landing block) and the sites registry's
// deep links of web pages; and the launch router's delegate slots (deep link,
// game share, search, authorise, QR code, banner; the landing slot stays
// empty) with the UI manager's notification queue.

namespace tolvan {

class KWClientStream;

void installDeeplinkNavigation(KWClientStream& hub);
void fillAppLaunchDelegates(KWClientStream& hub);

}  // namespace tolvan
