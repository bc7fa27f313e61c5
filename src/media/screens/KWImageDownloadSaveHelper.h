#pragma once
// Downloads a picture by URL and saves it to the saved-photos album, telling
// the person through HUDs on a host view: loading, then "hud_saved_to_phone"
// or "hud_failed_to_save_image" (no picture came, the album refused or the
// write failed). The web pages' "download image" request uses the shared
// helper with the web screen's view. Safe form: only http(s) addresses are
// fetched; a page cannot make the app read and copy a local file into the
// album. The host is held until the answer has been shown. Main loop only.

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Image;
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWImageDownloadSaveHelper {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // Loads a picture by URL and answers once with it or null.
  using Loader = std::function<void(const std::string& url, std::function<void(ImagePtr)>)>;

  // The image download library (failed addresses retried).
  static KWImageDownloadSaveHelper& sharedInstance();
  explicit KWImageDownloadSaveHelper(Loader loader = {});

  // `done` (tests): whether the picture was saved, after the result HUD.
  void downloadAndSaveImageWithURL(const std::string& url, std::shared_ptr<platform::ui::View> hudHost,
                                   std::function<void(bool saved)> done = {});

 private:
  Loader loader_;
};

// The shared helper with the controller's view as the HUD host.
void kw_downloadAndSaveImageWithURL(platform::ui::ViewController& controller, const std::string& url);

}  // namespace tolvan
