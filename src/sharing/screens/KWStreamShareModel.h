#pragma once
// One target of the stream share sheet: its platform, title and icon. Chat
// ("ky_lbl_tolvan_chat"), Facebook ("ky_cate_name_fb") and copy link
// ("ky_lbl_copy_link"), with the share theme's icons; any other platform
// makes a model without title and icon. Worded and drawn as the screen of
// `context` is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWScreenContext;

struct KWStreamShareModel {
  int32_t platform = 0;
  std::string title;
  std::shared_ptr<platform::ui::Image> icon;

  static KWStreamShareModel modelWithPlatform(const KWScreenContext& context, int32_t platform);
  // The sheet's targets, always in this order: chat, Facebook, copy link.
  static std::vector<KWStreamShareModel> sheetModels(const KWScreenContext& context);
};

}  // namespace tolvan
