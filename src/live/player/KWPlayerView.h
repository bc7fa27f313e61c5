#pragma once
// The stream player interface the stream screen talks to, and the player
// statuses. The only kind is KWHLSPlayerView (stream type 3); the screen gets
// one from KWPlayerViewFactory and never sees the media player itself.

#include <cstdint>
#include <optional>
#include <string>

#include "net/stats/KWStatsManager.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

enum KWPlayerStatus : int64_t {
  KWPlayerStatusIdle = 0,
  KWPlayerStatusLoading = 1,
  KWPlayerStatusPlaying = 2,
  KWPlayerStatusFailed = 3,
  KWPlayerStatusPaused = 4,
};

// The stream format with a player: HTTP Live Streaming.
inline constexpr uint32_t KWStreamTypeHLS = 3;

class KWPlayerView : public platform::ui::View {
 public:
  // Takes a new URL: YES for type 3 and a URL, NO (nothing changed) otherwise.
  virtual bool changeStreamingURL(const std::string& url, uint32_t streamType) = 0;
  virtual void startStream() = 0;
  virtual void pauseStream() = 0;
  virtual double requiredHeightForWidth(double width) = 0;
  virtual bool requirePauseBtn() const = 0;
  virtual int64_t status() const = 0;
  // Every new value of status (the observation of "status").
  virtual rx::Signal<int64_t> statusChanged() const = 0;
  virtual rx::Signal<rx::Unit> requireLayoutUpdate() const = 0;
  virtual rx::Signal<bool> isPlaying() const = 0;
  // Fires once, then completes; nothing once it has fired.
  virtual std::optional<rx::Signal<rx::Unit>> hasFirstFrame() const = 0;
  virtual rx::Signal<platform::ui::Size> videoSizeChanged() const = 0;
  // Stream-quality samples; the HLS player has none to give.
  virtual std::optional<rx::Signal<KWStreamQoSInfo>> hasQoSInfo() const { return std::nullopt; }
};

}  // namespace tolvan
