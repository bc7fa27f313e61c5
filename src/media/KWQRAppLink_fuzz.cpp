// Arbitrary opened URLs through the QR app link reading: a URL gives a
// payload or none, never a crash; a payload is never longer than the cap,
// and what it decodes to is only ever a login, user or group item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto& url : {text, "zub://qr/" + text}) {
    auto payload = KWQRCodeManager::appLinkPayload(url);
    if (!payload) continue;
    if (payload->size() > KWQRCodeManager::kMaxAppLinkPayload) std::abort();
    auto item = KWQRCodeItem::itemFromHexString(*payload);
    if (item && (item->type() < KWQRCodeItem::kTypeLogin || item->type() > KWQRCodeItem::kTypeGroup))
      std::abort();
  }
  return 0;
}
