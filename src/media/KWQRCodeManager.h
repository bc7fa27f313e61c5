#pragma once
// The QR code manager, re-created with every session. What is built of it:
// the picture of the app's own QR code, the code of the store-page link of
// the deployment ("app.storePageURL"), 480 × 480 points on white with the
// app's QR logo in the 128 × 128 square at the centre (the code corrects
// enough errors to read through it). The first request draws it on the QR
// work queue and delivers on the main loop; the picture is kept, so later
// requests get it at once. A link the code cannot hold fails the signal
// without a value.

#include <memory>
#include <optional>
#include <string>

#include "app/core/KWManager.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWQRCodeManager : public KWManager {
 public:
  static constexpr double kAppQRSide = 480;
  static constexpr double kLogoSide = 128;
  static constexpr const char* kLogoImageName = "loginLogo";

  explicit KWQRCodeManager(KWClientStream& stream) : KWManager(stream, "KWQRCodeManager") {}

  static bool isQRCodeEnabled() { return true; }
  rx::Signal<std::shared_ptr<platform::ui::Image>> appQRcode();
  // The code of `text` drawn on white into a square of `side` points (none
  // when the text cannot be encoded), with `logo` at the centre when given.
  static std::shared_ptr<platform::ui::Image> drawQRCode(const std::string& text, double side,
                                                         const std::shared_ptr<platform::ui::Image>& logo,
                                                         double logoSide);

 private:
  std::shared_ptr<platform::ui::Image> appQRCodeImage_;
};

}  // namespace tolvan
