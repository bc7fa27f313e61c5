#pragma once
// Colours are plain values of the foundation (so that models can carry them
// without the drawing layer); the UI names them in its own namespace too.

#include "platform/foundation/Color.h"

namespace platform::ui {
using platform::Color;
}  // namespace platform::ui
