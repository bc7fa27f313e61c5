/*
 * Picks a player by stream type; the URL is checked by initWithStreamingURL, so an empty one gives
 * null too.
 */
#include "live/player/KWPlayerViewFactory.h"

#include "live/player/KWHLSPlayerView.h"

namespace tolvan {

std::shared_ptr<KWPlayerView> KWPlayerViewFactory::playerViewForStreamURL(const std::string& url,
                                                                          uint32_t streamType) {
  if (streamType != KWStreamTypeHLS) return nullptr;
  return KWHLSPlayerView::initWithStreamingURL(url, KWStreamTypeHLS);
}

}  // namespace tolvan
