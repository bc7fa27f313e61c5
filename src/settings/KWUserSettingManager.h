#pragma once
// The manager of server-synced user settings: replaced with every session.
// For now it holds the refresh a login runs; its feature fills in the rest.

#include <cstdint>
#include <map>

#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWUserSettingManager : public KWManager {
 public:
  explicit KWUserSettingManager(KWClientStream& stream) : KWManager(stream, "KWUserSettingManager") {}

  // Asks for the settings, keeps them, and stores their version.
  rx::Signal<rx::Unit> updateSettings();
  // The settings of the last refresh, by type.
  const std::map<uint32_t, uint32_t>& settings() const { return settings_; }

 private:
  std::map<uint32_t, uint32_t> settings_;
};

}  // namespace tolvan
