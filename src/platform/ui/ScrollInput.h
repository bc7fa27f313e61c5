#pragma once
// The wheel and the scrolling keys of a desktop (Page Down, Page Up and the
// arrows), as the desktop window and tests give them: the wheel moves the
// front-most scroll view under the pointer, a key the one around the focused
// input, else the largest one in sight (the page or the list a person
// reads). Page Down and Page Up move the content by the view's height less a
// line, an arrow by a line. A scroll view whose content lies elsewhere (a
// web page's, in its engine) says so by being a ScrollsOwnContent, and
// moves that instead. After each, the main loop runs until idle.

#include "platform/ui/Geometry.h"

namespace platform::ui {

class InputDriver;

class ScrollsOwnContent {
 public:
  virtual ~ScrollsOwnContent() = default;
  // Moves the content by `delta` points (positive: further down or right);
  // false when nothing moved.
  virtual bool scrollContentBy(Point delta) = 0;
};

enum class ScrollKey { PageDown, PageUp, Down, Up };

// One line of the wheel or the arrow keys, in points.
inline constexpr double kScrollInputLine = 40;

// `delta`: how far the content moves, in points (positive: further down or
// right). False when nothing under `p` scrolls.
bool scrollWheel(InputDriver& driver, Point p, Point delta);
bool pressScrollKey(InputDriver& driver, ScrollKey key);

}  // namespace platform::ui
