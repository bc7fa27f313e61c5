#pragma once
// What the settings screens ask of the layers above them
// (settings/screens' port KWSettingsScreenServices), bound to the hub: the
// root rebuild, the front-most navigation and screen, the debug gesture, the
// sign-up steps the testers open, the username-and-password step, web pages
// and the feedback (the region's support site, else the form), the
// blacklist screen, the testers' pending transactions and the script
// bundle's version and address.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWSettingsScreenServices;

std::shared_ptr<KWSettingsScreenServices> makeSettingsScreenServices(
    const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
