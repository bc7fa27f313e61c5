#pragma once
// The home page's carousel of the channel's most viewed recent videos: a
// placeholder until the first videos arrive, then one page per video (with
// the wrap-around copies when there is more than one), turning every 5 s. An
// empty list keeps what is shown. A tap on a page reports its video and the
// point in the header. The page shows the thumbnail under a strip with the
// title, the views and the likes ("-" without a count).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/views/KWBannerScrollView.h"
#include "ui/views/KWBannerView.h"
#include "videochannel/KWZeltVideo.h"

namespace tolvan {

class KWZeltTopVideoSectionHeaderView;

class KWZeltTopVideoSectionHeaderViewDelegate {
 public:
  virtual ~KWZeltTopVideoSectionHeaderViewDelegate() = default;
  virtual void ZeltTopVideoSectionHeaderViewDidSelectVideo(KWZeltTopVideoSectionHeaderView& header,
                                                           const KWZeltVideo& video,
                                                           platform::ui::Point point) = 0;
};

class KWTopVideoBannerView : public KWBannerView {
 public:
  static std::shared_ptr<KWTopVideoBannerView> initWithVideo(
      const KWZeltVideo& video, std::shared_ptr<platform::ui::Image> placeholder);
  KWTopVideoBannerView(const KWZeltVideo& video, std::shared_ptr<platform::ui::Image> placeholder);
  std::string className() const override { return "KWTopVideoBannerView"; }
  void layoutSubviews() override;

  const KWZeltVideo& video() const { return video_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::Label& lblViews() const { return *lblViews_; }
  platform::ui::Label& lblLikes() const { return *lblLikes_; }
  const std::shared_ptr<platform::ui::ImageView>& backgroundImg() const { return backgroundImg_; }

 private:
  KWZeltVideo video_;
  std::shared_ptr<platform::ui::ImageView> backgroundImg_, iconViews_, iconLike_;
  std::shared_ptr<platform::ui::View> infoView_;
  std::shared_ptr<platform::ui::Label> lblTitle_, lblViews_, lblLikes_;
};

class KWZeltTopVideoSectionHeaderView : public platform::ui::View,
                                        public RZElementDynamicHeight,
                                        public KWBannerScrollViewDelegate {
 public:
  static std::shared_ptr<KWZeltTopVideoSectionHeaderView> initWithDelegate(
      std::weak_ptr<KWZeltTopVideoSectionHeaderViewDelegate> delegate,
      std::shared_ptr<platform::ui::Image> placeholder);
  KWZeltTopVideoSectionHeaderView();
  std::string className() const override { return "KWZeltTopVideoSectionHeaderView"; }

  void updateWithVideos(const std::vector<KWZeltVideo>& videos);
  // The main screen's width × 9/16, whatever the width.
  double requiredHeightForWidth(double width) override;
  void bannerScrollViewDidTapBanner(KWBannerScrollView& scroller, KWBannerView& banner,
                                    platform::ui::Point point) override;
  void layoutSubviews() override;

  const std::shared_ptr<KWBannerScrollView>& bannerScrollView() const { return bannerScrollView_; }
  const std::shared_ptr<platform::ui::ImageView>& loadingTopVideoView() const { return loadingTopVideoView_; }

 private:
  std::shared_ptr<platform::ui::Image> placeholder_;
  std::weak_ptr<KWZeltTopVideoSectionHeaderViewDelegate> delegate_;
  std::shared_ptr<KWBannerScrollView> bannerScrollView_;
  std::shared_ptr<platform::ui::ImageView> loadingTopVideoView_;
};

// The pages of a carousel of n items: with more than one, a copy of the last
// in front and a copy of the first at the end.
template <class T>
std::vector<T> kwZeltWrapAround(const std::vector<T>& items) {
  if (items.size() <= 1) return items;
  std::vector<T> pages;
  pages.reserve(items.size() + 2);
  pages.push_back(items.back());
  pages.insert(pages.end(), items.begin(), items.end());
  pages.push_back(items.front());
  return pages;
}

}  // namespace tolvan
