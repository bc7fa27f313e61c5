#pragma once
// QR codes as pictures: drawing one for a text (error correction level H,
// with a quiet zone of two modules, scaled to a size) and reading the text of
// the first code in a picture.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWQRCodeDetector {
 public:
  static constexpr int kQuietModules = 2;

  // None for an empty text or one too long for a code.
  static std::shared_ptr<platform::ui::Image> genQRCode(const std::string& text, platform::ui::Size size);
  static std::optional<std::string> detectFromImage(const platform::ui::Image& image);
};

}  // namespace tolvan
