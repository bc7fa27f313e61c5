#pragma once
// One gift event of the room for the banners: the gift, who sent it and how many.

#include <cstdint>
#include <string>

#include "live/KWTVGiftModels.h"

namespace tolvan {

struct KWTVChatGiftPack {
  KWTVGiftInfo gift;
  std::string username;
  int64_t amount = 0;
};

}  // namespace tolvan
