#pragma once
// The manager of full-screen banners: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWFullBannerManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWFullBannerManager(KWClientStream& stream) : KWManager(stream, "KWFullBannerManager") {}
};

}  // namespace tolvan
