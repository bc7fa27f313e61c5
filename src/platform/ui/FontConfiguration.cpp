/*
 * Keeps one process-wide fontconfig configuration behind a mutex. An explicit load replaces it,
 * and the first request without one parses the shipped file instead. Both go through the same
 * parser, which hands over a configuration only when it is complete.
 */
#include "platform/ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/Resources.h"

namespace platform::ui {

namespace {

constexpr const char* kErrorDomain = "com.tolvan.fonts";

struct FontConfigurationState {
  std::mutex mutex;
  FcConfig* config = nullptr;
  bool triedShipped = false;
};

FontConfigurationState& fontConfigurationState() {
  static FontConfigurationState s;
  return s;
}

// Error code 1 means there is no regular file at the path, code 2 that fontconfig could not
// create, parse or build the configuration.
Result<FcConfig*> parse(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return Error(kErrorDomain, 1, {{"NSFilePath", file.string()}});
  FcConfig* config = FcConfigCreate();
  if (!config) return Error(kErrorDomain, 2, {{"NSFilePath", file.string()}});
  const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
  if (!FcConfigParseAndLoad(config, name, FcTrue) || !FcConfigBuildFonts(config)) {
    // Not yet shared with anyone, so it can be destroyed here.
    FcConfigDestroy(config);
    return Error(kErrorDomain, 2, {{"NSFilePath", file.string()}});
  }
  return config;
}

}  // namespace

std::filesystem::path shippedFontConfigurationFile() {
  return platform::resourcePath("fonts/fonts.conf");
}

Result<void> loadFontConfiguration(const std::filesystem::path& file) {
  // Parsed before the lock is taken, so a failure leaves the state untouched.
  auto config = parse(file);
  if (!config) return config.error();
  auto& s = fontConfigurationState();
  std::lock_guard lock(s.mutex);
  // The one in force may still be held by shaped text: it stays alive.
  s.config = *config;
  s.triedShipped = true;
  return {};
}

FcConfig* fontConfiguration() {
  auto& s = fontConfigurationState();
  std::lock_guard lock(s.mutex);
  if (!s.config && !s.triedShipped) {
    // Set before parsing, so a broken shipped file is tried once and later calls return null
    // without reading it again.
    s.triedShipped = true;
    if (auto config = parse(shippedFontConfigurationFile())) s.config = *config;
  }
  return s.config;
}

}  // namespace platform::ui
