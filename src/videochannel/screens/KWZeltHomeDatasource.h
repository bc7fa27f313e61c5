#pragma once
// The sections of the video channel's home page: the carousel of the
// game's live channels (only while one has a stream), the carousel of the
// channel's top videos, the recent videos with their red header, and the
// loading row. It shows the manager's cached lists at once, then asks for
// fresh ones; pull-to-refresh asks for all three lists again and ends once
// each has answered; a scroll that settles near the loading row asks for the
// next page of recent videos. Requests for one page run once for every
// caller (by key); a failed request leaves what is shown. Once a page comes
// back without a next page the list is complete: it is never asked for
// again, so the last page is not appended twice, and the loading row goes.
// Taps go up to the home page with points in the table's coordinates.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "ui/elements/RZElementsDatasource.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltVideo.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"
#include "videochannel/screens/KWZeltVideoElement.h"

namespace tolvan {

class KWZeltHomeDatasource;
class KWZeltManager;
class RZSectionElement;

class KWZeltHomeDatasourceDelegate {
 public:
  virtual ~KWZeltHomeDatasourceDelegate() = default;
  // Fetches the live channels again; none when the page cannot.
  virtual std::optional<rx::Signal<KWZeltGameLiveChannel>> ZeltHomeDatasourceRequestFresh(
      KWZeltHomeDatasource&) = 0;
  virtual void ZeltHomeDatasourceDidSelectChannel(KWZeltHomeDatasource&, const KWZeltChannel& channel) = 0;
  // `point` in the table's coordinates.
  virtual void ZeltHomeDatasourceDidSelectVideo(KWZeltHomeDatasource&, const KWZeltVideo& video,
                                                platform::ui::Point point) = 0;
};

class KWZeltHomeDatasource : public RZElementsDatasource,
                             public KWZeltTopVideoSectionHeaderViewDelegate,
                             public KWZeltVideoElementDelegate,
                             public KWZeltLiveChannelSectionHeaderViewDelegate {
 public:
  static constexpr double kLoadingRowHeight = 35;

  static std::shared_ptr<KWZeltHomeDatasource> initWithChannel(
      const std::string& channelID, const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager,
      std::weak_ptr<KWZeltHomeDatasourceDelegate> delegate);
  KWZeltHomeDatasource(const std::string& channelID, const KWZeltTheme& theme,
                       std::shared_ptr<KWZeltManager> manager);
  ~KWZeltHomeDatasource() override;

  void updateWithLiveChannel(std::optional<KWZeltGameLiveChannel> liveChannel);
  // Attaches the table and installs pull-to-refresh on it.
  void attachTableView(const std::shared_ptr<platform::ui::TableView>& tableView);
  rx::Signal<rx::Unit> refreshTopViewedVideos();
  rx::Signal<rx::Unit> fetchRecentVideoRefresh(bool refresh);
  rx::Signal<rx::Unit> refreshLiveChannel();
  void pullToRefresh();
  // A settled scroll: the next page when the loading row is (nearly) in view.
  void loadMoreIfNeeded();

  void buildElements() override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;

  void ZeltTopVideoSectionHeaderViewDidSelectVideo(KWZeltTopVideoSectionHeaderView& header,
                                                   const KWZeltVideo& video,
                                                   platform::ui::Point point) override;
  void elementDidTapAtPoint(KWZeltVideoElement& element, platform::ui::Point point,
                            platform::ui::View& cell) override;
  void ZeltLiveChannelSectionHeaderViewDidSelectChannel(KWZeltLiveChannelSectionHeaderView& header,
                                                        const KWZeltChannel& channel) override;

  const std::vector<KWZeltVideo>& recentVideoArr() const { return recentVideoArr_; }
  const std::optional<std::string>& recentVidPageToken() const { return recentVidPageToken_; }
  bool isRecentListComplete() const { return recentComplete_; }
  const std::optional<KWZeltGameLiveChannel>& liveChannel() const { return liveChannel_; }
  const std::shared_ptr<KWZeltTopVideoSectionHeaderView>& topVidHeaderView() const {
    return topVidHeaderView_;
  }
  const std::shared_ptr<KWZeltLiveChannelSectionHeaderView>& liveChannelHeaderView() const {
    return liveHeader_;
  }

 private:
  std::string channelID_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  std::weak_ptr<KWZeltHomeDatasourceDelegate> delegate_;
  std::optional<KWZeltGameLiveChannel> liveChannel_;
  std::vector<KWZeltVideo> recentVideoArr_;
  std::optional<std::string> recentVidPageToken_;
  bool recentComplete_ = false;
  std::shared_ptr<RZSectionElement> topVideoSection_, recentVideoSection_, loadingSection_;
  std::shared_ptr<KWZeltTopVideoSectionHeaderView> topVidHeaderView_;
  std::shared_ptr<KWZeltLiveChannelSectionHeaderView> liveHeader_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
