#pragma once
// The banner manager's host as the app gives it: the banner files from the
// content CDN and the pictures (both over https; a picture kept only when it
// decodes), the portal questions, and the UI stack's banner operations: the
// splash screen pushed over the portal, the pop-up card presented over it,
// and taking either away. A banner's links go to the deep-link manager (the
// app's own deep links) or the web screen (http(s)); nothing else opens.

#include <memory>

namespace tolvan {

class KWBannerHost;
class KWClientStream;

std::shared_ptr<KWBannerHost> makeBannerHost(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
