#pragma once
// "download_image": the picture of a web address is loaded through the web
// image manager (decoded off the main loop, its pixel count capped by the
// decoder) and saved to the saved-photos album, with the loading message,
// then the outcome, on the host's screen. Only an http(s) picture that
// decodes is saved; nothing else is fetched or written.

#include <memory>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWJSBridgeViewController;

void kwJSBridgeDownloadAndSaveImage(const platform::URL& url, std::weak_ptr<KWJSBridgeViewController> host);

}  // namespace tolvan
