#pragma once
// The sign-up step screens the testers' screen opens directly.

#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWScreenContext;

// Pushes the named sign-up step ("mobile", "otp", "password", "newAccount",
// "captcha") on `nav`, working with the hub of `context`; false for any
// other name.
bool pushSignupStepScreen(platform::ui::NavigationController* nav, const KWScreenContext& context,
                          const std::string& step);

}  // namespace tolvan
