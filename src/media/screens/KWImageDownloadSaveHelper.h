#pragma once
// Downloads a picture by URL and saves it to the saved-photos album, telling
// the person through HUDs on a screen (the HUD host): loading, then
// "hud_saved_to_phone", or "hud_failed_to_save_image" when no picture came,
// the album refused or the write failed. The web pages' "download image"
// request uses the shared helper with the page's screen; a screen has a
// helper of its own too (`kw_downloadSaveHelper`), made at its first use
// and kept as long as the screen. Safe form: only http(s) addresses are
// fetched; a page cannot make the app read and copy a local file into the
// album. The helper and the host are held until the answer has been shown.
// Main loop only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWImageDownloadSaveHelper : public std::enable_shared_from_this<KWImageDownloadSaveHelper> {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // Loads a picture by URL and answers once with it or null.
  using Loader = std::function<void(const std::string& url, std::function<void(ImagePtr)>)>;

  // The image download library (failed addresses retried).
  static KWImageDownloadSaveHelper& sharedInstance();
  explicit KWImageDownloadSaveHelper(Loader loader = {});

  // `done` (tests): whether the picture was saved, after the result HUD.
  void downloadAndSaveImageWithURL(const std::string& url,
                                   std::shared_ptr<platform::ui::ViewController> hudHost,
                                   std::function<void(bool saved)> done = {});

 private:
  Loader loader_;
};

// The screen's own helper, the same one at every call.
KWImageDownloadSaveHelper& kw_downloadSaveHelper(platform::ui::ViewController& controller);
// The screen's own helper with the screen as the HUD host.
void kw_downloadAndSaveImageWithURL(platform::ui::ViewController& controller, const std::string& url);

}  // namespace tolvan
