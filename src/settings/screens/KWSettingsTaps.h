#pragma once
// The analytics tap and switch records of the settings screens, made through
// the analytics of the screen's hub (nothing once the hub is gone).

#include <memory>
#include <string>

namespace tolvan {

class KWClientStream;

void kw_logSettingsTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description);
void kw_logSettingsSwitchTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description,
                             bool on);

}  // namespace tolvan
