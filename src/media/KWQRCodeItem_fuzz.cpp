// Scanned QR texts read as payloads: any bytes give an item of a known type or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "media/KWQRCodeItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto item =
      tolvan::KWQRCodeItem::itemFromHexString(std::string_view(reinterpret_cast<const char*>(data), size));
  if (item && (item->type() < 1 || item->type() > 3)) __builtin_trap();
  if (item) (void)item->toHexString();
  return 0;
}
