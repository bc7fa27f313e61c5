#pragma once
// One picture to share: the image, where it goes and for which game; the
// invite-sent handler and texts as for a link (KWShareURLItem).

#include <cstdint>
#include <memory>
#include <optional>

#include "sharing/KWShareURLItem.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWShareImageItem {
 public:
  KWShareImageItem(std::shared_ptr<platform::ui::Image> image, KWShareItemPlatform platform, uint32_t gameID)
      : image_(std::move(image)), platform_(platform), gameID_(gameID) {}

  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  KWShareItemPlatform platform() const { return platform_; }
  uint32_t gameID() const { return gameID_; }

  KWShareOnBackAfterInviteSent onBackAfterInviteSent;
  std::optional<KWGameInviteSentViewOpts> inviteSentOpts;

 private:
  std::shared_ptr<platform::ui::Image> image_;
  KWShareItemPlatform platform_;
  uint32_t gameID_;
};

}  // namespace tolvan
