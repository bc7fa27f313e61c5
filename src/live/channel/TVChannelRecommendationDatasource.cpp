/*
 * Builds the tiles of recommended live channels and pages in more as the collection view scrolls.
 * The constructor takes the list the manager has cached, create() then asks for the first
 * recommendation, and its reply replaces channelList_. Scrolling goes through scrolled() to
 * loadNextBatch(), whose answer is merged into the list object it was asked for. loadingStatus_
 * ties these paths together: it gates paging and decides whether buildModel() appends a loading
 * row. Replies hold the datasource weakly and are matched with the current channel or list before
 * they change its state.
 */
#include "live/channel/TVChannelRecommendationDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/TVChannelRecommendationElement.h"
#include "platform/ui/ScrollView.h"
#include "ui/elements/KWLoadingColElement.h"

namespace tolvan {

std::shared_ptr<TVChannelRecommendationDatasource> TVChannelRecommendationDatasource::create(
    uint64_t channelID, std::shared_ptr<KWTVManager> manager) {
  auto ds = std::make_shared<TVChannelRecommendationDatasource>(channelID, std::move(manager));
  // Asked for only after make_shared, since the reply captures a weak pointer to the object, which
  // needs an owner first.
  ds->reloadRecommendation();
  return ds;
}

TVChannelRecommendationDatasource::TVChannelRecommendationDatasource(uint64_t channelID,
                                                                     std::shared_ptr<KWTVManager> manager)
    : channelID_(channelID), manager_(std::move(manager)) {
  if (const auto manager = manager_.lock(); channelID_ != 0 && manager)
    channelList_ = manager->cachedChannelRecommendationForChannelID(channelID_);
  statusFromList();
}

void TVChannelRecommendationDatasource::statusFromList() {
  // Without a list the status is finished, so scrolling cannot page before a recommendation
  // exists.
  loadingStatus_ =
      channelList_ && channelList_->hasNextBatch() ? LoadingStatus::hasMore : LoadingStatus::finished;
}

void TVChannelRecommendationDatasource::reloadRecommendation() {
  const auto manager = manager_.lock();
  if (channelID_ == 0 || !manager) return;
  auto weak = platform::weakSelf(this);
  manager->initialChannelRecommendationForChannelID(channelID_)
      .subscribe(
          lifetime_,
          [weak](const std::shared_ptr<KWTVChannelRecommendationList>& list) {
            auto self = weak.lock();
            // A late reply about the channel shown before leaves this one's list.
            if (!self || !list || list->channelID() != self->channelID_) return;
            self->channelList_ = list;
            self->refresh();
            // Taken afresh from the new list: a batch still running for a replaced list left
            // loading here, and its answer will be dropped, so nothing else would clear it.
            self->statusFromList();
            self->refresh();
          },
          [](const platform::Error&) {});
}

void TVChannelRecommendationDatasource::updateChannelID(uint64_t channelID) {
  // Changed before the request, so that a late reply for the old channel fails the id check.
  channelID_ = channelID;
  reloadRecommendation();
}

KWCollElementDatasource::Model TVChannelRecommendationDatasource::buildModel() {
  // False while there is no list at all, where isEmpty() is true.
  if (didUpdateDatasource) didUpdateDatasource(channelList_ && channelList_->channelArr().empty());
  Model model;
  if (!channelList_) return model;
  for (const auto& channel : channelList_->channelArr()) {
    auto element = std::make_shared<TVChannelRecommendationElement>(channel);
    const uint64_t id = channel.channelID;
    // Captures the weak manager and the id, not the datasource, so the tile neither keeps the
    // manager alive nor needs the datasource when tapped.
    element->setOnTapBlock([manager = manager_, id](KWCollElement&) {
      if (const auto services = kwHubProvider<KWTVChannelPageServices>(manager.lock().get()))
        services->openLiveChannel(id);
    });
    model.push_back(std::move(element));
  }
  if (loadingStatus_ == LoadingStatus::loading) {
    auto loading = std::make_shared<KWLoadingColElement>();
    loading->setLrPadding(24);
    model.push_back(std::move(loading));
  }
  return model;
}

void TVChannelRecommendationDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  scrolled(scrollView.contentSize().height, scrollView.contentOffset().y, scrollView.bounds().height());
}

void TVChannelRecommendationDatasource::scrolled(double contentHeight, double offsetY, double visibleHeight) {
  // With content 1000 high and 460 visible, offset 500 leaves 40 and stops here; offset 501 leaves
  // 39 and goes on.
  if (contentHeight - offsetY - visibleHeight >= kPagingDistance) return;
  if (loadingStatus_ != LoadingStatus::hasMore || !channelList_ || manager_.expired()) return;
  loadNextBatch();
}

void TVChannelRecommendationDatasource::loadNextBatch() {
  const auto manager = manager_.lock();
  if (!manager) return;
  const auto ids = channelList_->nextBatchChannelIDUpTo(kBatchSize);
  // Set before refresh(), so that the rebuild shows the loading row and further scrolls cannot
  // start a second batch.
  loadingStatus_ = LoadingStatus::loading;
  refresh();
  auto weak = platform::weakSelf(this);
  const auto list = channelList_;
  manager->channelArrWithIDArr(ids, false)
      .take(1)
      .subscribe(
          lifetime_,
          [weak, list](const std::vector<KWTVChannel>& channels) {
            auto self = weak.lock();
            if (!self) return;
            // Progress is pending ids answered: channels nobody asked for
            // (or listed already) neither count nor show.
            const bool progressed = list->mergeChannelArr(channels) > 0;
            // Only the list this batch belongs to; a fresh recommendation replaced it otherwise.
            if (self->channelList_ != list) return;
            self->loadingStatus_ =
                progressed && list->hasNextBatch() ? LoadingStatus::hasMore : LoadingStatus::finished;
            self->refresh();
          },
          [weak, list](const platform::Error&) {
            auto self = weak.lock();
            if (!self || self->channelList_ != list) return;
            // A failure ends paging until a new recommendation sets the status again.
            self->loadingStatus_ = LoadingStatus::finished;
            self->refresh();
          },
          [weak, list] {
            // Completed without a value: nothing usable came.
            auto self = weak.lock();
            if (!self || self->channelList_ != list || self->loadingStatus_ != LoadingStatus::loading) return;
            self->loadingStatus_ = LoadingStatus::finished;
            self->refresh();
          });
}

}  // namespace tolvan
