#pragma once
// What a screen-broadcast extension hands the broadcast login: the RTMP live
// session that publishes the screen, a logger, the service-information
// updater and the extension context. The extensions (and the RTMP publishing
// itself) are outside this system; these are the calls the login makes.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"

namespace tolvan {

enum LFLiveState : uint64_t {
  LFLiveStateDisconnected = 0,
  LFLiveStateConnecting = 1,
  LFLiveStateConnected = 2,
};

enum LFStreamState : uint64_t {
  LFStreamStateRunning = 0,
  LFStreamStatePaused = 1,
};

class LFScreenLiveSampleSession {
 public:
  virtual ~LFScreenLiveSampleSession() = default;
  // The connection state (LFLiveState; other values are ignored).
  virtual uint64_t state() const = 0;
  // Every later change of state(), on the main loop.
  virtual rx::Signal<uint64_t> stateChanges() const = 0;
  virtual uint64_t streamState() const = 0;
  virtual void setStreamState(uint64_t streamState) = 0;
  // Publishes to this URL (it carries the stream key).
  virtual void startStreamingToRTMPURL(const platform::URL& url) = 0;
};

class KWLogger {
 public:
  virtual ~KWLogger() = default;
  virtual void log(const std::string& line) = 0;
};

class KWServiceInfoUpdater {
 public:
  virtual ~KWServiceInfoUpdater() = default;
  virtual void updateServiceInfo(const nlohmann::json& info) = 0;
};

class KWExtensionContext {
 public:
  virtual ~KWExtensionContext() = default;
  // Ends the broadcast with this error.
  virtual void cancelRequestWithError(const platform::Error& error) = 0;
};

}  // namespace tolvan
