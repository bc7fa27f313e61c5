#pragma once
// Where a share goes. The numbers are the ones the share screens and the
// script bridge pass around.

#include <cstdint>

namespace tolvan {

enum KWShareItemPlatform : int32_t {
  KWShareItemPlatformFacebook = 0,
  KWShareItemPlatformChat = 1,
  KWShareItemPlatformCopyLink = 2,
  KWShareItemPlatformSaveImage = 3,
};

}  // namespace tolvan
