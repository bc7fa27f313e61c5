#pragma once
// The view over a stream that cannot play: the channel is offline. A moon and
// the phrase "ky_channel_offline" with the channel's name, or the channel's
// own offline picture over the whole view once it has downloaded (a late
// picture for a channel no longer shown is dropped).

#include <memory>
#include <optional>

#include "live/KWTVChannel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTVStreamErrorView : public platform::ui::View {
 public:
  KWTVStreamErrorView();
  std::string className() const override { return "KWTVStreamErrorView"; }
  void setChannel(const KWTVChannel& channel);
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::Label>& errorLbl() const { return errorLbl_; }
  const std::shared_ptr<platform::ui::ImageView>& customOfflineImgView() const {
    return customOfflineImgView_;
  }

 private:
  std::optional<KWTVChannel> channel_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> moonIcon_;
  std::shared_ptr<platform::ui::Label> errorLbl_;
  std::shared_ptr<platform::ui::ImageView> customOfflineImgView_;
};

}  // namespace tolvan
