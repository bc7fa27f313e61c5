#pragma once
// The fontconfig configuration the app's text is shaped with: the file the app
// ships (resources/fonts/fonts.conf: the system's configuration and the app's
// own rules), never a setting of the machine. The app loads it at start; the
// text drawing loads the shipped file itself if nobody did, so tests shape
// text as the app does.

#include <filesystem>

#include "platform/foundation/Result.h"

typedef struct _FcConfig FcConfig;

namespace platform::ui {

// Loads `file` as the configuration of all text drawn from now on. An error
// (file missing or not a configuration) leaves the one in force.
Result<void> loadFontConfiguration(const std::filesystem::path& file);

// The configuration in force: the loaded one, else the shipped file (loaded
// once), else null (fontconfig's own). Owned here; valid for the process.
FcConfig* fontConfiguration();

// The shipped file.
std::filesystem::path shippedFontConfigurationFile();

}  // namespace platform::ui
