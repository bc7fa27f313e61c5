/*
 * Builds labels and tintable images, and keeps a channel's follower count in step with its follow
 * flag.
 */
#include "live/channel/LiveViewParts.h"

#include "live/KWTVChannel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

std::shared_ptr<platform::ui::Label> liveLabel(double fontSize) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(fontSize));
  return label;
}

std::shared_ptr<platform::ui::Image> liveTemplateImage(std::string_view name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

void applyFollowState(KWTVChannel& channel, bool following) {
  // This check keeps a repeated call from counting twice: following takes 10 to 11, and following
  // again leaves 11. Unfollowing at 0 stays at 0.
  if (channel.isFollowing == following) return;
  channel.isFollowing = following;
  if (following) {
    ++channel.followerCount;
  } else if (channel.followerCount > 0) {
    --channel.followerCount;
  }
}

}  // namespace tolvan
