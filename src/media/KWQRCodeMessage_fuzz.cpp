// Arbitrary scanned texts through the QR code reading: a text gives an item
// or none, never a crash; a payload only ever gives a login, user or group
// item, and an item of the app's own kinds must encode to a payload that
// decodes to the same item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto payload = KWQRCodeItem::itemFromHexString(text);
      payload && (payload->type() < KWQRCodeItem::kTypeLogin || payload->type() > KWQRCodeItem::kTypeGroup))
    std::abort();
  for (const auto& item :
       {KWQRCodeManager::qrcodeItemFromQRCodeMessage(text), KWQRCodeItem::itemFromHexString(text)}) {
    if (!item || item->type() == KWQRCodeItem::kTypeWeb) continue;
    auto again = KWQRCodeItem::itemFromHexString(item->toHexString());
    if (!again || again->type() != item->type() || again->relatedID() != item->relatedID()) std::abort();
  }
  return 0;
}
