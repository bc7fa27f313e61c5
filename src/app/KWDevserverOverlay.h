#pragma once
// The configuration overlay that points the app at a running devserver, made
// from what the devserver reports ({"service": port, ..., "devAccount": ...}):
// its hosts, the demo login, the keys it signs with, the camera stand-in's
// picture and the calling apps. `make run` writes it to a file for the app
// (`--devserver-overlay`); the walkthroughs that start the app as make run
// does merge the same overlay.

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Configuration;
}

namespace tolvan {

// `withDemoLogin`: the devserver's demo account goes in as the login the app
// uses when it has none saved.
nlohmann::json KWDevserverOverlay(const platform::Configuration& config, const nlohmann::json& ports,
                                  bool withDemoLogin);

}  // namespace tolvan
