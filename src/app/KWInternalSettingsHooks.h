#pragma once
// The testers' screen in the running app: the presenter the motion gesture
// and the forbidden-service alert ask for (it opens nothing outside the tester
// configuration; KWInternalSettings decides), and the sign-up step screens
// the testers' screen opens directly.

#include <string>

namespace platform::ui {
class NavigationController;
}

namespace tolvan {

class KWClientStream;
class KWScreenContext;

void installInternalSettingsGesture(KWClientStream& hub);

// Pushes the named sign-up step ("mobile", "otp", "password", "newAccount",
// "captcha") on `nav`, working with the hub of `context`; false for any
// other name.
bool pushSignupStepScreen(platform::ui::NavigationController* nav, const KWScreenContext& context,
                          const std::string& step);

}  // namespace tolvan
