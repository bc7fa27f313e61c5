#pragma once
// The live channels recommended for a channel, as tiles of a collection
// view: the recommendation stored on disk shows at once, the fresh one
// replaces it, and further channels load in batches of 20 when the viewer
// scrolls within 40 points of the end. A batch that brings none of the
// channels it asked for ends the paging (the ids it asked for again and
// again would never come), so the last page is never asked for endlessly.
// Channel 0 shows nothing and asks for nothing. A tap on a tile opens that
// channel in the picture-in-picture window.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVContentModels.h"
#include "live/LoadingStatus.h"
#include "platform/foundation/Lifetime.h"
#include "ui/elements/KWCollElementDatasource.h"

namespace tolvan {

class KWTVManager;

class TVChannelRecommendationDatasource : public KWCollElementDatasource {
 public:
  static constexpr size_t kBatchSize = 20;
  static constexpr double kPagingDistance = 40;

  // Shows the stored recommendation and asks for a fresh one.
  static std::shared_ptr<TVChannelRecommendationDatasource> create(uint64_t channelID,
                                                                   std::shared_ptr<KWTVManager> manager);
  TVChannelRecommendationDatasource(uint64_t channelID, std::shared_ptr<KWTVManager> manager);

  // Called at every rebuild: true once a recommendation is loaded and holds no channel.
  std::function<void(bool)> didUpdateDatasource;

  void reloadRecommendation();
  // Keeps the shown list until the new channel's recommendation arrives.
  void updateChannelID(uint64_t channelID);
  // No recommendation yet, or one without channels.
  bool isEmpty() const { return !channelList_ || channelList_->channelArr().empty(); }
  uint64_t channelID() const { return channelID_; }
  LoadingStatus loadingStatus() const { return loadingStatus_; }
  const std::shared_ptr<KWTVChannelRecommendationList>& channelList() const { return channelList_; }

  Model buildModel() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  // The scroll check on numbers (content height, offset, visible height).
  void scrolled(double contentHeight, double offsetY, double visibleHeight);

 private:
  void loadNextBatch();
  void statusFromList();

  uint64_t channelID_ = 0;
  // Weakly: the manager is its hub's; a list outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVChannelRecommendationList> channelList_;
  LoadingStatus loadingStatus_ = LoadingStatus::finished;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
