#pragma once
// The paged list of a channel's recorded videos: it shows the cached first
// page at once, then asks for the first page, and asks for the next page
// (after the last video's id) when the user scrolls within 40 points of the
// end. A page of fewer than 20 videos is the last one; once the last page
// has come nothing more is asked for, so it is never appended twice. A
// failed page returns to "more may follow", so the next scroll tries again.
// The owner turns the videos into items (its builder), told whether a page
// is loading. Channel 0 asks for nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVContentModels.h"
#include "live/LoadingStatus.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "ui/elements/KWCollElementDatasource.h"

namespace tolvan {

class TVVODRecommendationDatasource : public KWCollElementDatasource {
 public:
  static constexpr size_t kPageSize = 20;
  static constexpr double kPagingDistance = 40;
  using BuildModelsBlock = std::function<Model(const std::vector<KWTVPlaybackInfo>& items, bool loading)>;
  // The live TV manager's pages and its cached first page.
  struct Pages {
    std::function<rx::Signal<KWTVPlaybackInfoList>(uint64_t channelID, uint64_t lastID)> page;
    std::function<std::optional<KWTVPlaybackInfoList>(uint64_t channelID)> cachedFirstPage;
  };

  static std::shared_ptr<TVVODRecommendationDatasource> create(uint64_t channelID, BuildModelsBlock build,
                                                               Pages pages);
  TVVODRecommendationDatasource(uint64_t channelID, BuildModelsBlock build, Pages pages);

  void updateChannelID(uint64_t channelID);
  void reload();
  Model buildModel() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  // The scroll check on numbers (content height, offset, visible height).
  void scrolled(double contentHeight, double offsetY, double visibleHeight);

  bool isEmpty() const { return playbackItems_.empty(); }
  std::function<void(bool isEmpty)> didUpdateDatasource;
  uint64_t channelID() const { return channelID_; }
  LoadingStatus loadingStatus() const { return loadingStatus_; }
  const std::vector<KWTVPlaybackInfo>& playbackItems() const { return playbackItems_; }

 private:
  enum class PageAnswer { replaces, appends };
  void loadNextPage();
  void requestPage(uint64_t afterVodID, PageAnswer answer);

  uint64_t channelID_;
  BuildModelsBlock build_;
  Pages pages_;
  std::vector<KWTVPlaybackInfo> playbackItems_;
  LoadingStatus loadingStatus_ = LoadingStatus::hasMore;
  bool lastPageReached_ = false;
  bool buildingModel_ = false;  // scrolls meanwhile measure the old items
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
