#include "settings/KWSettingsManager.h"

#include "app/core/KWRegionCodes.h"

namespace tolvan {

std::optional<std::string> KWSettingsManager::zubCountryCodeForISOCode(const std::string& isoCode) {
  return tolvan::zubCountryCodeForISOCode(isoCode);
}

}  // namespace tolvan
