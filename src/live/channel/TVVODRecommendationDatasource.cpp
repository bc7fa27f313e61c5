#include "live/channel/TVVODRecommendationDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/foundation/Error.h"
#include "platform/ui/ScrollView.h"

namespace tolvan {

TVVODRecommendationDatasource::TVVODRecommendationDatasource(uint64_t channelID, BuildModelsBlock build,
                                                             Pages pages)
    : channelID_(channelID), build_(std::move(build)), pages_(std::move(pages)) {}

std::shared_ptr<TVVODRecommendationDatasource> TVVODRecommendationDatasource::create(uint64_t channelID,
                                                                                     BuildModelsBlock build,
                                                                                     Pages pages) {
  auto ds = std::make_shared<TVVODRecommendationDatasource>(channelID, std::move(build), std::move(pages));
  if (channelID != 0 && ds->pages_.cachedFirstPage)
    if (auto cached = ds->pages_.cachedFirstPage(channelID); cached && cached->playbackInfoList)
      ds->playbackItems_ = *cached->playbackInfoList;
  ds->loadingStatus_ = LoadingStatus::loading;
  ds->reload();
  return ds;
}

void TVVODRecommendationDatasource::updateChannelID(uint64_t channelID) {
  channelID_ = channelID;
  if (channelID != 0) lastPageReached_ = false;
  reload();
}

void TVVODRecommendationDatasource::reload() {
  if (channelID_ == 0 || !pages_.page) return;
  auto weak = platform::weakSelf(this);
  const uint64_t channel = channelID_;
  lifetime_.add(pages_.page(channel, 0)
                    .subscribe(
                        [weak, channel](const KWTVPlaybackInfoList& reply) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          if (reply.playbackInfoList) {
                            // The first page replaces what was shown (the cached page, another channel's
                            // videos).
                            self->playbackItems_ = *reply.playbackInfoList;
                            self->lastPageReached_ = reply.playbackInfoList->size() < kPageSize;
                          } else {
                            self->lastPageReached_ = true;
                          }
                          self->loadingStatus_ =
                              self->lastPageReached_ ? LoadingStatus::finished : LoadingStatus::hasMore;
                          self->refresh();
                        },
                        [weak, channel](const platform::Error&) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          self->loadingStatus_ =
                              self->lastPageReached_ ? LoadingStatus::finished : LoadingStatus::hasMore;
                          self->refresh();
                        }));
}

KWCollElementDatasource::Model TVVODRecommendationDatasource::buildModel() {
  // The owner may move the list while it hears of the change (its header
  // shows or hides); the scroll that reports comes before the list holds
  // the new items, so its content size is the old one's.
  buildingModel_ = true;
  if (didUpdateDatasource) didUpdateDatasource(isEmpty());
  buildingModel_ = false;
  return build_ ? build_(playbackItems_, loadingStatus_ == LoadingStatus::loading) : Model{};
}

void TVVODRecommendationDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  scrolled(scrollView.contentSize().height, scrollView.contentOffset().y, scrollView.bounds().size.height);
}

void TVVODRecommendationDatasource::scrolled(double contentHeight, double offsetY, double visibleHeight) {
  if (buildingModel_) return;
  if (contentHeight - offsetY - visibleHeight >= kPagingDistance) return;
  if (loadingStatus_ != LoadingStatus::hasMore || lastPageReached_) return;
  loadNextPage();
}

void TVVODRecommendationDatasource::loadNextPage() {
  loadingStatus_ = LoadingStatus::loading;
  refresh();
  if (playbackItems_.empty() || !pages_.page) {
    loadingStatus_ = LoadingStatus::finished;
    refresh();
    return;
  }
  auto weak = platform::weakSelf(this);
  const uint64_t channel = channelID_;
  lifetime_.add(pages_.page(channel, playbackItems_.back().vodID)
                    .subscribe(
                        [weak, channel](const KWTVPlaybackInfoList& reply) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          if (reply.playbackInfoList) {
                            const auto& page = *reply.playbackInfoList;
                            self->playbackItems_.insert(self->playbackItems_.end(), page.begin(), page.end());
                            self->lastPageReached_ = page.size() < kPageSize;
                          } else {
                            self->lastPageReached_ = true;
                          }
                          self->loadingStatus_ =
                              self->lastPageReached_ ? LoadingStatus::finished : LoadingStatus::hasMore;
                          self->refresh();
                        },
                        [weak, channel](const platform::Error&) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          self->loadingStatus_ = LoadingStatus::hasMore;
                          self->refresh();
                        }));
}

}  // namespace tolvan
