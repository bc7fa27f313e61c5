/*
 * Shows recorded videos and recommended channels as two lists in one place, with a segmented
 * header to switch between them. Each list has its own data source, which reports after an update
 * whether it is empty; the two handlers combine that with the other list's state to set the
 * header, the selected segment and the empty page. Selecting a segment, by the viewer or by a
 * handler, is what swaps the visible list. Create the screen through create(), since the
 * constructor leaves the data sources unset and viewDidLoad() needs both.
 */
#include "live/channel/screens/TVRecommendationViewController.h"

#include <algorithm>

#include "live/KWTVManager.h"
#include "live/channel/LiveEmptyView.h"
#include "live/channel/TVChannelRecommendationDatasource.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/VODRecommendationElement.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLoadingColElement.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

// The zero top inset belongs to a visible header, which is how the screen starts.
// updateHeaderVisibility() skips a state that is already set, so these first values have to match
// it.
std::shared_ptr<platform::ui::CollectionView> makeList(const char* identifier) {
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setMinimumInteritemSpacing(12);
  layout->setMinimumLineSpacing(9);
  auto list = std::make_shared<platform::ui::CollectionView>(platform::ui::Rect{}, layout);
  list->setAccessibilityIdentifier(identifier);
  const platform::ui::EdgeInsets insets{0, TVRecommendationViewController::kInset,
                                        TVRecommendationViewController::kInset,
                                        TVRecommendationViewController::kInset};
  list->setContentInset(insets);
  // At rest the content starts inside the insets.
  list->setContentOffset({-insets.left, -insets.top});
  return list;
}

}  // namespace

std::shared_ptr<TVRecommendationViewController> TVRecommendationViewController::create(
    uint64_t channelID, std::shared_ptr<KWTVManager> manager) {
  auto screen = KWViewController::make<TVRecommendationViewController>(channelID, manager);
  // The screen owns the data sources and they own the callbacks below. A strong pointer in a
  // callback would close that circle and keep the screen alive.
  auto weak = platform::weakSelf(screen.get());
  screen->channelRecommendationDatasource_ = TVChannelRecommendationDatasource::create(channelID, manager);
  screen->channelRecommendationDatasource_->setCollectionView(screen->suggestedCollectionView_);
  std::weak_ptr<KWTVManager> weakManager = screen->manager_;
  TVVODRecommendationDatasource::Pages pages;
  // If the manager is gone, the signal ends without a page; the cached lookup below answers with
  // no value in the same case.
  pages.page = [weakManager](uint64_t channel, uint64_t lastID) {
    auto manager = weakManager.lock();
    return manager ? manager->playbackInfoListForChannelID(channel, lastID)
                   : rx::Signal<KWTVPlaybackInfoList>::empty();
  };
  pages.cachedFirstPage = [weakManager](uint64_t channel) -> std::optional<KWTVPlaybackInfoList> {
    auto manager = weakManager.lock();
    return manager ? manager->cachedFirstPagePlaybackListForChannelID(channel) : std::nullopt;
  };
  screen->vodDatasource_ = TVVODRecommendationDatasource::create(
      channelID,
      [weak](const std::vector<KWTVPlaybackInfo>& items, bool loading) {
        KWCollElementDatasource::Model model;
        for (const auto& item : items) {
          auto element = std::make_shared<VODRecommendationElement>(item);
          // The video is captured by copy, because items is a reference that need not outlive this
          // call. The listener is looked up at the tap, so it may be set or changed later.
          element->setOnTapBlock([weak, item](KWCollElement&) {
            auto self = weak.lock();
            if (self && self->didTapVOD) self->didTapVOD(item);
          });
          model.push_back(std::move(element));
        }
        // The loading row goes last, under the videos so far; with no videos yet it is the whole
        // model.
        if (loading) {
          auto row = std::make_shared<KWLoadingColElement>();
          row->setLrPadding(24);
          model.push_back(std::move(row));
        }
        return model;
      },
      std::move(pages));
  screen->vodDatasource_->setCollectionView(screen->vodCollectionView_);
  // Set once both data sources exist, because each handler asks the other source whether it is
  // empty. Loading starts later, in viewDidLoad().
  screen->vodDatasource_->didUpdateDatasource = [weak](bool isEmpty) {
    if (auto self = weak.lock()) self->vodListUpdated(isEmpty);
  };
  screen->channelRecommendationDatasource_->didUpdateDatasource = [weak](bool isEmpty) {
    if (auto self = weak.lock()) self->channelListUpdated(isEmpty);
  };
  return screen;
}

TVRecommendationViewController::TVRecommendationViewController(uint64_t channelID,
                                                               std::shared_ptr<KWTVManager> manager)
    : manager_(std::move(manager)),
      channelID_(channelID),
      header_(KWSegmentedControl::create({kwPhraseOf(this, "ky_vod"), kwPhraseOf(this, "ky_suggested")})),
      contentView_(std::make_shared<platform::ui::View>()),
      vodCollectionView_(makeList("TVRecommendationViewController.vod")),
      suggestedCollectionView_(makeList("TVRecommendationViewController.channels")),
      emptyPage_(LiveEmptyView::create(platform::ui::ImageAssets::shared().named("live_img_vdo_placeholder"),
                                       kwPhraseOf(this, "ky_empty_live_recommendation_title"),
                                       kwPhraseOf(this, "ky_empty_live_recommendation_subtitle"))) {
  header_->setAccessibilityIdentifier("TVRecommendationViewController.header");
  // A starting value for the time before either list has answered. Nothing listens to the header
  // yet, so viewDidLoad() applies it.
  header_->setSelectedSegmentIndex(kChannelSegment);
  vodCollectionView_->setAlwaysBounceVertical(true);
  emptyPage_->setHidden(true);
}

TVRecommendationViewController::~TVRecommendationViewController() = default;

void TVRecommendationViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // Applies the selection made before the view was loaded, without relying on the subscription to
  // report it.
  applySegment(header_->selectedSegmentIndex());
  header_->selectedSegmentIndexChanged().subscribe(lifetime_, [weak](uint64_t index) {
    if (auto self = weak.lock()) self->applySegment(index);
  });
  for (const auto& list : {vodCollectionView_, suggestedCollectionView_})
    list->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(header_);
  view()->addSubview(contentView_);
  contentView_->addSubview(vodCollectionView_);
  contentView_->addSubview(suggestedCollectionView_);
  contentView_->addSubview(emptyPage_);
  // Last, because an update may change the segment, and that shows the right list through the
  // subscription above.
  vodDatasource_->refresh();
  channelRecommendationDatasource_->refresh();
}

// Shows at most one list: an index that is neither segment hides both.
void TVRecommendationViewController::applySegment(uint64_t index) {
  vodCollectionView_->setHidden(index != kVODSegment);
  suggestedCollectionView_->setHidden(index != kChannelSegment);
}

void TVRecommendationViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const bool shown = !header_->isHidden();
  const double headerH = shown ? kHeaderHeight : 0;
  // At least 200 wide, but kept within the side insets. On a 375 screen with insets of 12 the
  // limit is 351: a header that needs 150 gets 200, and one that needs 400 gets 351.
  const double headerW = std::min(b.width() - 2 * kInset,
                                  std::max(200.0, header_->sizeThatFits({b.width(), kHeaderHeight}).width));
  header_->setFrame({(b.width() - headerW) / 2, kHeaderTop, headerW, headerH});
  // With a header at 12, 32 high and a gap of 12, the content starts at 56; without one it takes
  // the whole view.
  const double top = shown ? header_->frame().maxY() + kContentGap : 0;
  contentView_->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
  const auto inner = contentView_->bounds();
  vodCollectionView_->setFrame(inner);
  suggestedCollectionView_->setFrame(inner);
  emptyPage_->setFrame(inner);
}

void TVRecommendationViewController::updateWithChannelID(uint64_t channelID) {
  // Callers may pass the channel again unchanged; without this check both sources would be told to
  // update for nothing.
  if (channelID == channelID_) return;
  channelID_ = channelID;
  vodDatasource_->updateChannelID(channelID);
  channelRecommendationDatasource_->updateChannelID(channelID);
}

void TVRecommendationViewController::vodListUpdated(bool isEmpty) {
  // Off screen the page gets ready to show the recorded videos whenever there are some.
  if (!hasViewAppeard()) header_->setSelectedSegmentIndex(isEmpty ? kChannelSegment : kVODSegment);
  const bool both = !isEmpty && !channelRecommendationDatasource_->isEmpty();
  // On screen the choice changes in one case: the videos are selected and have just run out.
  if (hasViewAppeard() && isEmpty && header_->selectedSegmentIndex() == kVODSegment)
    header_->setSelectedSegmentIndex(kChannelSegment);
  updateHeaderVisibility(both);
  // Needs both lists to be empty, so whichever reports last settles it.
  emptyPage_->setHidden(!(isEmpty && channelRecommendationDatasource_->isEmpty()));
}

void TVRecommendationViewController::channelListUpdated(bool isEmpty) {
  const bool both = !isEmpty && !vodDatasource_->isEmpty();
  updateHeaderVisibility(both);
  // Applies on screen as well: with no channels left, the videos are selected even if there are
  // none, and the empty page then covers both.
  if (isEmpty) header_->setSelectedSegmentIndex(kVODSegment);
  emptyPage_->setHidden(!(isEmpty && vodDatasource_->isEmpty()));
}

void TVRecommendationViewController::updateHeaderVisibility(bool bothLists) {
  // Leaves early when nothing changes. Otherwise each update would reset the offsets below and
  // throw the viewer back to the top of the list.
  if (header_->isHidden() == !bothLists) return;
  header_->setHidden(!bothLists);
  // The space above the rows comes from the gap under the header when that shows, and from the
  // list's own top inset when it does not.
  const platform::ui::EdgeInsets insets{bothLists ? 0 : kInset, kInset, kInset, kInset};
  for (const auto& list : {vodCollectionView_, suggestedCollectionView_}) {
    list->setContentInset(insets);
    list->setContentOffset({-insets.left, -insets.top});
  }
  // The new header state moves the content's top edge, so a loaded view needs another layout pass.
  if (isViewLoaded()) view()->setNeedsLayout();
}

}  // namespace tolvan
