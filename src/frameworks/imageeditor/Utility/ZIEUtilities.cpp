/*
 * Converts colour codes and loads bundle pictures by name; ZIEGetImage splits the name, refuses
 * path separators, checks that the file exists and only then decodes it.
 */
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"

#include <string>

#include "platform/foundation/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace tolvan {

platform::ui::Color ZIEColorWithHexCode(uint32_t hex) {
  return platform::ui::Color::rgba(((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0,
                                   (hex & 0xff) / 255.0, 1.0);
}

platform::ui::Color zie_colorWithCode(uint32_t code) {
  return ZIEColorWithHexCode(code);
}

std::filesystem::path ZIEResourceBundlePath() {
  return platform::resourcePath("ZIEImageEditor.bundle");
}

std::shared_ptr<platform::ui::Image> ZIEGetImage(std::string_view name) {
  std::string file(name), ext = "png";
  // "a.b.c" gives file "a" and extension "b"; "a." has an empty extension and looks for "a.";
  // ".png" has an empty file part and ends in null.
  if (auto dot = name.find('.'); dot != std::string_view::npos) {
    file = std::string(name.substr(0, dot));
    auto rest = name.substr(dot + 1);
    ext = std::string(rest.substr(0, rest.find('.')));
  }
  // Names are ours, but a name must never reach outside the bundle.
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos)
    return nullptr;
  if (ext.find('/') != std::string::npos) return nullptr;
  const auto path = ZIEResourceBundlePath() / (ext.empty() ? file + "." : file + "." + ext);
  std::error_code ec;
  // The error_code overload makes a missing bundle answer false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return platform::ui::readImageFile(path);
}

}  // namespace tolvan
