/*
 * Serves pictures from the installed frame source or, without one, from picture files named in the
 * configuration, picked by the time passed since startRunning. Camera permission is not kept here:
 * it is read from and written to PrivacyAccess, with the two enums converted by number. Every
 * permission request ends in the same settle step, whether the answer comes from the prompter or
 * from the stored prompt answer.
 */
#include "platform/media/CaptureDevice.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/PrivacyAccess.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageCodec.h"

namespace platform::media {
namespace {

constexpr double kCaptureDefaultSecondsPerImage = 3;

// The files the camera is pointed at, in turn.
std::vector<std::string> captureDeviceFiles() {
  auto config = Configuration::current();
  if (!config) return {};
  std::vector<std::string> files;
  // An array here wins even if it yields no usable entry: an empty one means no camera, although
  // camera.imageFile may be set.
  if (const auto* list = config->find("camera.imageFiles"); list && list->is_array()) {
    for (const auto& file : *list)
      if (file.is_string() && !file.get<std::string>().empty()) files.push_back(file.get<std::string>());
    return files;
  }
  if (auto one = config->string("camera.imageFile"); !one.empty()) files.push_back(std::move(one));
  return files;
}

}  // namespace

CaptureDevice& CaptureDevice::shared() {
  static CaptureDevice device;
  return device;
}

bool CaptureDevice::isAvailable() const {
  return source_ || !captureDeviceFiles().empty();
}

void CaptureDevice::startRunning() {
  runningSince_ = platform::clock().monotonicNow();
}

std::shared_ptr<ui::Image> CaptureDevice::captureFrame() const {
  if (source_) return source_();
  const auto files = captureDeviceFiles();
  if (files.empty()) return nullptr;
  auto config = Configuration::current();
  double perImage = config ? config->number("camera.secondsPerImage", kCaptureDefaultSecondsPerImage)
                           : kCaptureDefaultSecondsPerImage;
  // A setting that is no positive number of seconds holds the first picture.
  if (!(perImage > 0)) perImage = 1e9;
  const double looked =
      std::chrono::duration<double>(platform::clock().monotonicNow() - runningSince_).count();
  const double turn = looked > 0 ? looked / perImage : 0;
  // The comparison is made in double before the cast, so a very long run cannot overflow size_t.
  // With three files at 3 seconds each, 4 s gives 1.33 and index 1, and 7 s gives 2.33 and index
  // 2, which then holds.
  const size_t index =
      turn >= static_cast<double>(files.size() - 1) ? files.size() - 1 : static_cast<size_t>(turn);
  // A missing or unreadable file is a camera that sees nothing.
  return ui::readImageFile(files[index]);
}

CaptureAuthorizationStatus CaptureDevice::authorizationStatus() const {
  // The cast relies on both enums using the same numbers, so a change to one needs the same change
  // in the other.
  return static_cast<CaptureAuthorizationStatus>(PrivacyAccess::shared().state(PrivacyResource::Camera));
}

void CaptureDevice::setAuthorizationStatus(CaptureAuthorizationStatus s) {
  PrivacyAccess::shared().setState(PrivacyResource::Camera, static_cast<PrivacyAccessState>(s));
}

void CaptureDevice::requestAccess(std::function<void(bool)> completion) {
  // Captures the completion but not the device. The completion hears the state PrivacyAccess
  // returns, not the raw answer, and nullopt leaves the question open while reporting false.
  auto settle = [completion](std::optional<bool> granted) {
    const auto answer = !granted   ? PrivacyAccessState::NotDetermined
                        : *granted ? PrivacyAccessState::Authorized
                                   : PrivacyAccessState::Denied;
    const bool allowed =
        PrivacyAccess::shared().settle(PrivacyResource::Camera, answer) == PrivacyAccessState::Authorized;
    if (completion) dispatchMain([completion, allowed] { completion(allowed); });
  };
  if (authorizationStatus() != CaptureAuthorizationStatus::NotDetermined || !prompter_)
    return settle(promptAnswer_.load());
  auto prompter = prompter_;
  dispatchMain([prompter, settle] { prompter(settle); });
}

}  // namespace platform::media
