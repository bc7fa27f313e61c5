#pragma once
// Internal: the animation block in force while View::animate runs its
// changes. View's setters report each animatable change here.

#include "platform/ui/Animation.h"

namespace platform::ui {

class Layer;

namespace view_animation {

// True while inside an animation block (and not inside performWithoutAnimation).
bool active();
// Adds an animation of `keyPath` on `layer` from `from` to `to` to the current block.
void record(Layer& layer, const char* keyPath, const AnimationValue& from, const AnimationValue& to);

}  // namespace view_animation
}  // namespace platform::ui
