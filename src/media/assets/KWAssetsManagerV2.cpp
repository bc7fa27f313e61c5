/*
 * Builds and caches the album groups on one processing queue, follows library changes, and loads
 * single assets through the library's own queue. A load call first registers the change observer,
 * then its signal queues the build and hands the result to the main loop. A change takes the same
 * queue, where it either empties the cache and is announced on the main loop or is passed on to
 * the cached groups. Tasks share the State object rather than the manager, so they can finish
 * after the manager is gone.
 */
#include "media/assets/KWAssetsManagerV2.h"

#include <algorithm>
#include <limits>

#include "media/assets/KWAssetProcessingQueue.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/model/KWAsset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/photos/PhotoLibrary.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace photos = platform::photos;

// Read and written on the processing queue without a lock; only the `queue` pointer, which is not
// reassigned, is used from elsewhere. `assetsGroups` is valid only for `currentType`, so the two
// are set and cleared together.
struct KWAssetsManagerV2::State {
  std::shared_ptr<KWAssetProcessingQueue> queue = std::make_shared<KWAssetProcessingQueue>();
  std::optional<CollectionsFetchResults> collections;
  int64_t currentType = 0;
  std::optional<Groups> assetsGroups;
};

namespace {

// The library first, recently added second; every other subtype after them, in the list's order.
uint64_t subtypePosition(int64_t subtype) {
  // The index in this array is the sort rank: user library 0, recently added 1.
  constexpr int64_t kPriority[] = {photos::kSubtypeUserLibrary, photos::kSubtypeRecentlyAdded};
  for (size_t i = 0; i < std::size(kPriority); ++i)
    if (kPriority[i] == subtype) return i;
  // The other subtypes share one rank, so the stable sort leaves them in fetch order.
  return static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
}

}  // namespace

KWAssetsManagerV2::KWAssetsManagerV2(KWClientStream& stream)
    : KWManager(stream, "KWAssetsManagerV2"), state_(std::make_shared<State>()) {}

// The observer and the watch exist only if a load registered them, so they are undone under the
// same flag. Subscribers to the change signal then get its completion.
KWAssetsManagerV2::~KWAssetsManagerV2() {
  if (registeredChangeEvent_) {
    photos::PhotoLibrary::shared().removeChangeObserver(changeToken_);
    photos::PhotoLibrary::shared().stopWatching();
  }
  changes_.sendCompleted();
}

void KWAssetsManagerV2::dispatchOnAssetProcessingQueue(std::function<void()> block) {
  state_->queue->dispatch(std::move(block));
}

const std::shared_ptr<KWAssetProcessingQueue>& KWAssetsManagerV2::processingQueue() const {
  return state_->queue;
}

void KWAssetsManagerV2::cleanCache() {
  // The task holds the state itself, so it still runs correctly if the manager is destroyed first.
  // Builds queued earlier finish before the cache is emptied.
  auto state = state_;
  state->queue->dispatch([state] {
    state->collections.reset();
    state->assetsGroups.reset();
    state->currentType = 0;
  });
}

const KWAssetsManagerV2::CollectionsFetchResults& KWAssetsManagerV2::collectionsFetchResults() {
  return fetchCollectionsOf(*state_);
}

// The reference points into the cached optional and dangles once `collections` is reset, so use it
// within the same queue task. Smart albums come first in the array, which puts them before user
// albums of equal rank.
const KWAssetsManagerV2::CollectionsFetchResults& KWAssetsManagerV2::fetchCollectionsOf(State& state) {
  auto& library = photos::PhotoLibrary::shared();
  if (!state.collections)
    state.collections = CollectionsFetchResults{
        library.fetchCollections(photos::PhotoCollectionList::SmartAlbums),
        library.fetchCollections(photos::PhotoCollectionList::TopLevelUserCollections)};
  return *state.collections;
}

KWAssetsManagerV2::Groups KWAssetsManagerV2::getAllAssetCollections(int64_t type) {
  return groupsOf(*state_, type);
}

KWAssetsManagerV2::Groups KWAssetsManagerV2::groupsOf(State& state, int64_t type) {
  // Returns a copy of the vector but shares the group objects, so a change applied to the cached
  // groups later is also seen by holders of an earlier result.
  if (type == state.currentType && state.assetsGroups) return *state.assetsGroups;
  state.currentType = type;
  Groups groups;
  for (const auto& list : fetchCollectionsOf(state))
    for (const auto& collection : list.collections) {
      if (collection.isFolder()) continue;  // and with it the albums inside
      // The group is built for the requested type before it is counted, so an album with only
      // videos is dropped from a pictures-only list.
      auto group = std::make_shared<KWAssetsGroup>(collection, type, state.queue);
      if (group->numAsset() > 0) groups.push_back(std::move(group));
    }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return subtypePosition(a->assetCollectionSubtype()) < subtypePosition(b->assetCollectionSubtype());
  });
  state.assetsGroups = groups;
  return groups;
}

void KWAssetsManagerV2::registerChangeEventIfNeeded() {
  if (registeredChangeEvent_) return;
  registeredChangeEvent_ = true;
  auto& library = photos::PhotoLibrary::shared();
  // Both captures are weak, so the observer kept by the library does not keep the manager or its
  // state alive.
  auto weak = platform::weakSelf(this);
  std::weak_ptr<State> weakState = state_;
  changeToken_ = library.addChangeObserver([weak, weakState](const photos::PhotoLibraryChange& change) {
    if (auto state = weakState.lock()) handleChange(weak, state, change);
  });
  library.watch(kWatchInterval);
}

void KWAssetsManagerV2::photoLibraryDidChange(const photos::PhotoLibraryChange& change) {
  handleChange(platform::weakSelf(this), state_, change);
}

// Static with a weak manager and a strong state: the cache update does not need the manager, and
// only the final announcement does.
void KWAssetsManagerV2::handleChange(std::weak_ptr<KWAssetsManagerV2> weak, std::shared_ptr<State> state,
                                     const photos::PhotoLibraryChange& change) {
  state->queue->dispatch([weak, state, change] {
    // Only the queue's state is touched here; the manager itself on the main loop.
    bool albumsChanged = false;
    // One altered list is enough to set the flag, and both lists are then refetched on the next
    // use.
    for (const auto& list : fetchCollectionsOf(*state)) {
      auto details = change.changeDetails(list);
      if (details && details->hasIncrementalChanges()) albumsChanged = true;
    }
    if (albumsChanged) {
      // The cache is emptied before the announcement is posted, so a listener that reloads at once
      // gets fresh lists.
      state->collections.reset();
      state->assetsGroups.reset();
      state->currentType = 0;
      platform::dispatchMain([weak] {
        if (auto self = weak.lock()) self->changes_.sendNext(rx::Unit{});
      });
      return;
    }
    // With no groups built there is nothing to update; the next build reads the library anew.
    if (state->assetsGroups)
      for (const auto& group : *state->assetsGroups) group->applyChange(change);
  });
}

rx::Signal<KWAssetsManagerV2::Groups> KWAssetsManagerV2::loadGroups(int64_t type) {
  // Runs when the signal is requested, not when it is subscribed to.
  registerChangeEventIfNeeded();
  auto state = state_;
  return rx::Signal<Groups>::create([state, type](const rx::Subscriber<Groups>& sub) {
    state->queue->dispatch([state, type, sub] {
      Groups groups = groupsOf(*state, type);
      platform::dispatchMain([sub, groups = std::move(groups)] {
        sub.sendNext(groups);
        sub.sendCompleted();
      });
    });
    return rx::Disposable();
  });
}

std::optional<rx::Signal<std::shared_ptr<KWAsset>>> KWAssetsManagerV2::loadAssetWithID(
    const std::string& identifier) {
  // Callers must check the optional before subscribing: an empty identifier gives no signal, while
  // an unknown one gives a signal that fails.
  if (identifier.empty()) return std::nullopt;
  return rx::Signal<std::shared_ptr<KWAsset>>::create(
      [identifier](const rx::Subscriber<std::shared_ptr<KWAsset>>& sub) {
        auto& library = photos::PhotoLibrary::shared();
        // Read on the library's queue (the folder is not read on the main loop); answered on the main loop.
        library.perform([identifier, sub, &library] {
          auto asset = library.asset(identifier);
          platform::dispatchMain([sub, asset = std::move(asset), &library] {
            if (!asset)
              return sub.sendError(KWErrorUtility::nilResultErrorWithDescription("Asset not found"));
            sub.sendNext(std::make_shared<KWAsset>(*asset, library));
            sub.sendCompleted();
          });
        });
        return rx::Disposable();
      });
}

}  // namespace tolvan

namespace tolvan {

KWImageOrAsset::AssetLoader KWAssetsManagerV2::assetImageLoader() {
  using ImagePtr = KWImageOrAsset::ImagePtr;
  return [](const std::string& identifier) -> rx::SignalProducer<ImagePtr> {
    // The lookup is static, so the returned loader captures nothing and can outlive the manager.
    auto load = loadAssetWithID(identifier);
    if (!load) return rx::SignalProducer<ImagePtr>::value(nullptr);
    // An empty identifier, a missing asset and a failed read all end as one null picture, so the
    // user of the loader handles null and no error. `take(1)` stops after the first picture of the
    // asset.
    return rx::toProducer(*load)
        .flatMap(rx::FlattenStrategy::concat,
                 [](const std::shared_ptr<KWAsset>& asset) { return asset->fullResolutionImage().take(1); })
        .flatMapError([](const platform::Error&) { return rx::SignalProducer<ImagePtr>::value(nullptr); });
  };
}

}  // namespace tolvan
