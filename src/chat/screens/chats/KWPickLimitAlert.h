#pragma once
// The alert of a contact pick with no room for anybody more (a new chat or
// group whose member limit leaves none): "ky_alert_exceeds_limit" with OK,
// over the screen that would have opened the picker.

#include "platform/ui/Forward.h"

namespace tolvan {

void kwShowPickLimitAlert(platform::ui::ViewController& screen);

}  // namespace tolvan
