#pragma once
// The stream statistics service's records of a video player: its state
// changes (play, pause, stop) and its failures, each answered with one value
// once the service has it (or its error). The stats manager implements it;
// a player holds it weakly, so a player outliving its hub records nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWVideoPlayRecords {
 public:
  virtual ~KWVideoPlayRecords() = default;
  virtual rx::Signal<rx::Unit> recordVideoPlayerStatus(uint32_t status, const std::string& videoURL) = 0;
  virtual rx::Signal<rx::Unit> recordVideoPlayerError(const std::optional<std::string>& errorText,
                                                      const std::string& videoURL) = 0;
  // Ends the service's connection (after the last record of a playback).
  virtual void scheduleForDisconnect() = 0;
};

}  // namespace tolvan
