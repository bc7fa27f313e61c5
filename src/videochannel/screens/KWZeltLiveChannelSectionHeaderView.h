#pragma once
// The home page's carousel of the game's channels that are live now: one
// page per channel (wrap-around copies with more than one) over the shared
// live picture, the channel's title on a strip at the bottom. The shared
// picture is the image manager's one for the live-thumbnail URL, else the
// app's own; once the URL downloads, every page takes it. Made anew for
// every rebuild of the home page, never updated.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/views/KWBannerScrollView.h"
#include "ui/views/KWBannerView.h"
#include "videochannel/KWZeltChannel.h"

namespace tolvan {

class KWZeltLiveChannelSectionHeaderView;

class KWZeltLiveChannelSectionHeaderViewDelegate {
 public:
  virtual ~KWZeltLiveChannelSectionHeaderViewDelegate() = default;
  virtual void ZeltLiveChannelSectionHeaderViewDidSelectChannel(KWZeltLiveChannelSectionHeaderView& header,
                                                                const KWZeltChannel& channel) = 0;
};

class KWZeltLiveChannelBannerView : public KWBannerView {
 public:
  static std::shared_ptr<KWZeltLiveChannelBannerView> initWithChannel(
      const KWZeltChannel& channel, std::shared_ptr<platform::ui::Image> background);
  KWZeltLiveChannelBannerView(const KWZeltChannel& channel, std::shared_ptr<platform::ui::Image> background);
  std::string className() const override { return "KWZeltLiveChannelBannerView"; }
  void updateWithBackgroundImage(std::shared_ptr<platform::ui::Image> image);
  void layoutSubviews() override;

  const KWZeltChannel& channel() const { return channel_; }
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  const std::shared_ptr<platform::ui::ImageView>& ivBackground() const { return ivBackground_; }

 private:
  KWZeltChannel channel_;
  std::shared_ptr<platform::ui::ImageView> ivBackground_;
  std::shared_ptr<platform::ui::View> infoContainerView_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
};

class KWZeltLiveChannelSectionHeaderView : public platform::ui::View,
                                           public RZElementDynamicHeight,
                                           public KWBannerScrollViewDelegate {
 public:
  static constexpr const char* kLiveThumbnailResource = "Live-thumbnail";
  // The publisher's live picture (a setting; its file name is fixed).
  std::optional<platform::URL> liveThumbnailURL() const;

  static std::shared_ptr<KWZeltLiveChannelSectionHeaderView> initWithChannelArr(
      const std::vector<KWZeltChannel>& channels,
      std::weak_ptr<KWZeltLiveChannelSectionHeaderViewDelegate> delegate);
  KWZeltLiveChannelSectionHeaderView();
  std::string className() const override { return "KWZeltLiveChannelSectionHeaderView"; }

  double requiredHeightForWidth(double width) override;
  void bannerScrollViewDidTapBanner(KWBannerScrollView& scroller, KWBannerView& banner,
                                    platform::ui::Point point) override;
  void layoutSubviews() override;

  const std::shared_ptr<KWBannerScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::Image>& currentImage() const { return currentImage_; }

 private:
  std::shared_ptr<KWBannerScrollView> scrollView_;
  std::weak_ptr<KWZeltLiveChannelSectionHeaderViewDelegate> delegate_;
  std::shared_ptr<platform::ui::Image> currentImage_;
};

}  // namespace tolvan
