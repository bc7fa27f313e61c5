#pragma once
// A live channel in the window: the channel is found by alias (when given)
// or id, polled while the window is open, and its streams go to the stream
// screen while it streams (an empty list, the offline view, otherwise). The
// strip under the player names the channel and its viewers; the chat, the
// profile, the suggested and the ranking pages come with the channel pages.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "live/pip/KWTVStreamScreenPIPProvider.h"

namespace tolvan {

class KWTVStreamChatPIPProvider : public KWTVStreamScreenPIPProvider {
 public:
  static std::shared_ptr<KWTVStreamChatPIPProvider> initWithChannelID(
      uint64_t channelID, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
  static std::shared_ptr<KWTVStreamChatPIPProvider> initWithChannelAlias(
      const std::string& alias, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
  KWTVStreamChatPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                            std::shared_ptr<KWTVManager> manager)
      : KWTVStreamScreenPIPProvider(std::move(delegate), std::move(manager)) {}
  std::string kind() const override { return "KWTVStreamChatPIPProvider"; }

  void load() override;
  // An offline channel has nothing to play: no non-Wi-Fi alert for it.
  rx::Signal<bool> shouldShow3GAlert() override;
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  uint64_t channelID() const { return channelID_; }
  const std::optional<std::string>& channelAlias() const { return channelAlias_; }

 private:
  void showChannel(const KWTVChannel& channel);
  void loadStreams();

  uint64_t channelID_ = 0;
  std::optional<std::string> channelAlias_;
  std::optional<KWTVChannel> channel_;
  bool polling_ = false;
};

}  // namespace tolvan
