#pragma once
// Small parts the live channel views are made of: a label in the app's font
// of a size, an image of the resources drawn as a template (tinted), and the
// follower count's change after a follow or unfollow the server accepted.

#include <memory>
#include <string_view>

#include "platform/ui/Forward.h"

namespace tolvan {

struct KWTVChannel;

std::shared_ptr<platform::ui::Label> liveLabel(double fontSize);
// None when the resources have no such image.
std::shared_ptr<platform::ui::Image> liveTemplateImage(std::string_view name);
// The channel's follow state becomes `following`; a change moves its
// follower count by one (never below zero). The same state changes nothing.
void applyFollowState(KWTVChannel& channel, bool following);

}  // namespace tolvan
