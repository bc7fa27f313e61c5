/*
 * Makes new chat services for each call from the hub and the live manager; the channel ID is not
 * used.
 */
#include "live/module/KWLiveChatPages.h"

#include "live/KWTVManager.h"
#include "live/module/KWLiveChatScreenServices.h"

namespace tolvan {

std::shared_ptr<KWTVChatScreenServices> KWLiveChatPages::make(uint64_t /*channelID*/,
                                                              std::shared_ptr<KWTVManager> manager) {
  return std::make_shared<KWLiveChatScreenServices>(hub_, manager);
}

}  // namespace tolvan
