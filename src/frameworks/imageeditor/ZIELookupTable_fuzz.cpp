// Lookup pictures are files of the bundle, which a host may replace: any
// bytes must end in a cube or an error value, never a read past a buffer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "frameworks/imageeditor/Utility/ZIELookupTableData.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto image = platform::ui::decodeImage(std::span<const uint8_t>(data, size));
  platform::Error error;
  auto cube = tolvan::ZIELookupTableDataFromImage(image.get(), &error);
  if (cube && cube->size() * sizeof(float) != tolvan::kZIELookupTableBytes) __builtin_trap();
  return 0;
}
