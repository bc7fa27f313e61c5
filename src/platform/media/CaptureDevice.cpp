#include "platform/media/CaptureDevice.h"

#include "platform/foundation/Configuration.h"
#include "platform/ui/ImageCodec.h"

namespace platform::media {
namespace {

std::string configuredFile() {
  auto config = Configuration::current();
  return config ? config->string("camera.imageFile") : std::string();
}

}  // namespace

CaptureDevice& CaptureDevice::shared() {
  static CaptureDevice device;
  return device;
}

bool CaptureDevice::isAvailable() const {
  return source_ || !configuredFile().empty();
}

std::shared_ptr<ui::Image> CaptureDevice::captureFrame() const {
  if (source_) return source_();
  const std::string file = configuredFile();
  // A missing or unreadable file is a camera that sees nothing.
  return file.empty() ? nullptr : ui::readImageFile(file);
}

}  // namespace platform::media
