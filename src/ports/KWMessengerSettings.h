#pragma once
// The signed-in user's privacy and push switches as the messenger server
// keeps them: the session's user-setting manager implements it
// (settings/KWUserSettingManager), the push notices read it (whether a
// notice shows the message, whether a stranger's message is let through)
// and the login's version refreshes ask it to fetch the list afresh. A
// reader finds it on its hub (`ports().find<KWMessengerSettings>()`); with
// the settings left out of the app's list there is none, and a reader
// answers as the server's defaults do.

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWMessengerSettings {
 public:
  virtual ~KWMessengerSettings() = default;
  virtual bool acceptMessageFromStranger() const = 0;
  virtual bool showNotificationPreview() const = 0;
  // Fetches the whole list and replaces the local copy with it.
  virtual rx::Signal<rx::Unit> updateSettings() = 0;
};

}  // namespace tolvan
