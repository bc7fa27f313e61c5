#pragma once
// Reads the text of a QR code from a still picture (zxing) and draws the
// code of a text (libqrencode, error correction "H"). Class operations only;
// any thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

class KWQRCodeDetector {
 public:
  // Texts longer than a version-40 code holds with "H" correction are refused.
  static constexpr size_t kMaxTextBytes = 1273;

  // The text of the first QR code found, none without one.
  static std::optional<std::string> detectFromImage(const platform::ui::Image& image);
  // The code of the text's UTF-8 bytes, black modules on white with a quiet
  // zone of two modules, drawn at `size` points (scale 1, whole pixels per
  // module where the size allows, nearest-neighbour otherwise so edges stay
  // sharp); null for an empty or too long text or an empty size.
  static std::shared_ptr<platform::ui::Image> genQRCode(std::string_view text, platform::ui::Size size);
};

}  // namespace tolvan
