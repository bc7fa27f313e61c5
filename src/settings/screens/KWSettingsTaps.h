#pragma once
// The analytics front end's tap and switch records, from the settings screens.

#include <string>

namespace tolvan {

void kw_logSettingsTap(const std::string& description);
void kw_logSettingsSwitchTap(const std::string& description, bool on);

}  // namespace tolvan
