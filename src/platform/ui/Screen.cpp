/*
 * Makes the one shared Screen on the first call to main().
 */
#include "platform/ui/Screen.h"

namespace platform::ui {

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

}  // namespace platform::ui
