#pragma once
// What the script UI host offers the features whose screens its bundle
// draws (the live home and categories), so that they open those screens
// without naming the host's classes:
//
//   auto screens = hub.ports().find<KWScriptScreens>();   // scriptui/module
//   auto props = screens->commonProps();                   // then the screen's own
//   auto screen = screens->makeComponentScreen("TarpoMainProvider", props);
//
//   auto loading = hub.ports().find<KWScriptLoading>();    // KWSchedulingManager
//   loading->onRNLoaded().subscribe(...);
//
// A hub without the script host has neither: its callers show no screen and
// wait the longest a load may take.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWScriptScreens {
 public:
  virtual ~KWScriptScreens() = default;
  // The properties every script screen starts from (the user, the region,
  // the theme), built anew on every call.
  virtual nlohmann::json commonProps() const = 0;
  // A full screen for the bundle's module `module` with these properties,
  // on the bridge of the moment; null on a hub whose host has gone.
  virtual std::shared_ptr<platform::ui::ViewController> makeComponentScreen(const std::string& module,
                                                                            nlohmann::json props) = 0;
};

class KWScriptLoading {
 public:
  virtual ~KWScriptLoading() = default;
  // One value 0.5 s after the bundle's first load ended (at the latest 5 s
  // after subscription); never fails. Start-up work that must not compete
  // with that load waits on it.
  virtual rx::Signal<rx::Unit> onRNLoaded() = 0;
};

}  // namespace tolvan
