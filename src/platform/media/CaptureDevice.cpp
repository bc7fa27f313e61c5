#include "platform/media/CaptureDevice.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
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

void CaptureDevice::requestAccess(std::function<void(bool)> completion) {
  auto settle = [this, completion](bool granted) {
    auto expected = CaptureAuthorizationStatus::NotDetermined;
    status_.compare_exchange_strong(
        expected, granted ? CaptureAuthorizationStatus::Authorized : CaptureAuthorizationStatus::Denied);
    const bool answer = status_.load() == CaptureAuthorizationStatus::Authorized;
    if (completion) dispatchMain([completion, answer] { completion(answer); });
  };
  if (status_.load() != CaptureAuthorizationStatus::NotDetermined || !prompter_)
    return settle(promptAnswer_.load());
  auto prompter = prompter_;
  dispatchMain([prompter, settle] { prompter(settle); });
}

}  // namespace platform::media
