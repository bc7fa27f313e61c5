#pragma once
// The manager of forum profiles: replaced with every session. Its feature fills it in.

#include <memory>
#include <vector>

#include "hub/KWManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"

namespace tolvan {

class ForumProfileManager : public KWManager {
 public:
  explicit ForumProfileManager(KWClientStream& stream) : KWManager(stream, "ForumProfileManager") {}

  // The four forum rank badges ("forum_lvl_1" to "forum_lvl_4"), in rank
  // order: rank r shows badge r - 1.
  std::vector<std::shared_ptr<platform::ui::Image>> profileRankIcon() const {
    std::vector<std::shared_ptr<platform::ui::Image>> icons;
    for (const char* name : {"forum_lvl_1", "forum_lvl_2", "forum_lvl_3", "forum_lvl_4"})
      if (auto image = platform::ui::ImageAssets::shared().named(name)) icons.push_back(image);
    return icons;
  }
};

}  // namespace tolvan
