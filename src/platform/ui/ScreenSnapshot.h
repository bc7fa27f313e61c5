#pragma once
// What the screen shows: every visible window, lowest level first, drawn
// over white. The desktop window shows it; `--snapshot FILE.png` writes it.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/ui/ViewRenderer.h"

namespace platform::ui {

class Image;
class Window;

// The visible windows at the size of `window` (its bounds) and `scale`.
std::shared_ptr<Image> renderScreen(Window& window, double scale);
// Lays out and draws the screen of `window` (with the windows above it) to a
// PNG file; an error value when the file cannot be written.
std::optional<Error> writeSnapshot(Window& window, const std::filesystem::path& path, double scale = 2);

}  // namespace platform::ui
