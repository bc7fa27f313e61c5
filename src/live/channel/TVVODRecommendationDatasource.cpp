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
  requestPage(0, PageAnswer::replaces);
}

// Both pages of one channel come through here: the first one replaces what
// was shown (the cached page, another channel's videos), a later one is
// added to it. An answer for a channel the list no longer shows is dropped.
void TVVODRecommendationDatasource::requestPage(uint64_t afterVodID, PageAnswer answer) {
  auto weak = platform::weakSelf(this);
  const uint64_t channel = channelID_;
  lifetime_.add(pages_.page(channel, afterVodID)
                    .subscribe(
                        [weak, channel, answer](const KWTVPlaybackInfoList& reply) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          if (reply.playbackInfoList) {
                            const auto& page = *reply.playbackInfoList;
                            if (answer == PageAnswer::replaces) self->playbackItems_.clear();
                            self->playbackItems_.insert(self->playbackItems_.end(), page.begin(), page.end());
                            self->lastPageReached_ = page.size() < kPageSize;
                          } else {
                            self->lastPageReached_ = true;
                          }
                          self->loadingStatus_ =
                              self->lastPageReached_ ? LoadingStatus::finished : LoadingStatus::hasMore;
                          self->refresh();
                        },
                        [weak, channel, answer](const platform::Error&) {
                          auto self = weak.lock();
                          if (!self || self->channelID_ != channel) return;
                          // A later page that failed may be asked for again by the next scroll.
                          self->loadingStatus_ = answer == PageAnswer::appends || !self->lastPageReached_
                                                     ? LoadingStatus::hasMore
                                                     : LoadingStatus::finished;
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
  requestPage(playbackItems_.back().vodID, PageAnswer::appends);
}

}  // namespace tolvan
