#pragma once
// The shared helpers of the library's views and filters: colours from
// 24-bit codes and pictures from the resource bundle "ZIEImageEditor.bundle".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

namespace tolvan {

// 0xRRGGBB, alpha 1.
ZIE_EXPORT platform::ui::Color ZIEColorWithHexCode(uint32_t hex);
// The colour-class extension of the same mapping (bits above 24 ignored).
ZIE_EXPORT platform::ui::Color zie_colorWithCode(uint32_t code);

// The bundle folder among the app's resources.
ZIE_EXPORT std::filesystem::path ZIEResourceBundlePath();

// A picture of the bundle: "name" is name.png, "name.ext" is name.ext (parts
// after a second dot are ignored). Null when the bundle or file is missing
// or unreadable, or the name would leave the bundle. Read anew every call.
ZIE_EXPORT std::shared_ptr<platform::ui::Image> ZIEGetImage(std::string_view name);

}  // namespace tolvan
