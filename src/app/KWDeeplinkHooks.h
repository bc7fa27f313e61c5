#pragma once
// Binds the launch routing to the rest of the app: the launch router's
// delegate slots (deep link, game share, search, authorise, QR code, banner;
// the landing slot stays empty) with the UI manager's notification queue.
// The deep-link manager's navigator is deeplink/module's.

namespace tolvan {

class KWClientStream;

void fillAppLaunchDelegates(KWClientStream& hub);

}  // namespace tolvan
