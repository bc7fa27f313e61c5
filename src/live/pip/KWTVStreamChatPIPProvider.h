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

namespace platform::ui {
class View;
}

namespace tolvan {

class KWTVStreamChatPages;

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
  // The info strip with the chat pages under it (the strip alone without them).
  std::shared_ptr<platform::ui::View> bottomView() const override;
  void dismiss() override;
  const std::shared_ptr<KWTVStreamChatPages>& chatPages() const { return pages_; }
  // An offline channel has nothing to play: no non-Wi-Fi alert for it.
  rx::Signal<bool> shouldShow3GAlert() override;
  // The channel's share sheet, in the window's orientation.
  void streamVCDidTapShare(KWTVStreamViewController& stream) override;
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  uint64_t channelID() const { return channelID_; }
  const std::optional<std::string>& channelAlias() const { return channelAlias_; }

 private:
  void showChannel(const KWTVChannel& channel);
  void loadStreams();
  void setUpChatPages();

  uint64_t channelID_ = 0;
  std::optional<std::string> channelAlias_;
  std::optional<KWTVChannel> channel_;
  bool polling_ = false;
  std::shared_ptr<KWTVStreamChatPages> pages_;
  std::shared_ptr<platform::ui::View> chatBottomView_;
};

}  // namespace tolvan
