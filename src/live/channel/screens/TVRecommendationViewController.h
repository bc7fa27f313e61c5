#pragma once
// The "suggested" tab of a live channel's window: the channel's recorded
// videos and the live channels recommended for it, one list at a time under
// a two-segment header that shows only while both lists have something. When
// the list in view is known to be empty and the other has nothing either,
// the empty state takes the page. A tapped recorded video goes to the owner
// (didTapVOD); a tapped channel opens in the window.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVContentModels.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWSegmentedControl;
class KWTVManager;
class LiveEmptyView;
class TVChannelRecommendationDatasource;
class TVVODRecommendationDatasource;

class TVRecommendationViewController : public KWViewController {
 public:
  static constexpr double kHeaderTop = 12;
  static constexpr double kHeaderHeight = 32;
  static constexpr double kContentGap = 12;
  static constexpr double kInset = 12;
  static constexpr uint64_t kVODSegment = 0;
  static constexpr uint64_t kChannelSegment = 1;

  // Made with both lists, which show what is stored and ask for fresh pages.
  static std::shared_ptr<TVRecommendationViewController> create(uint64_t channelID,
                                                                std::shared_ptr<KWTVManager> manager);
  TVRecommendationViewController(uint64_t channelID, std::shared_ptr<KWTVManager> manager);
  ~TVRecommendationViewController() override;
  std::string className() const override { return "TVRecommendationViewController"; }
  bool showNavigationBar() const override { return false; }

  uint64_t channelID() const { return channelID_; }
  // The lists stay until the other channel's data arrives; the same id does nothing.
  void updateWithChannelID(uint64_t channelID);
  std::function<void(const KWTVPlaybackInfo&)> didTapVOD;

  const std::shared_ptr<KWSegmentedControl>& header() const { return header_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::CollectionView>& vodCollectionView() const {
    return vodCollectionView_;
  }
  const std::shared_ptr<platform::ui::CollectionView>& suggestedCollectionView() const {
    return suggestedCollectionView_;
  }
  const std::shared_ptr<TVVODRecommendationDatasource>& vodDatasource() const { return vodDatasource_; }
  const std::shared_ptr<TVChannelRecommendationDatasource>& channelRecommendationDatasource() const {
    return channelRecommendationDatasource_;
  }
  const std::shared_ptr<LiveEmptyView>& emptyPage() const { return emptyPage_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  void vodListUpdated(bool isEmpty);
  void channelListUpdated(bool isEmpty);
  void updateHeaderVisibility(bool bothLists);
  void applySegment(uint64_t index);

  // Weakly: the manager is its hub's; a page outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  uint64_t channelID_ = 0;
  std::shared_ptr<KWSegmentedControl> header_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::CollectionView> vodCollectionView_, suggestedCollectionView_;
  std::shared_ptr<TVVODRecommendationDatasource> vodDatasource_;
  std::shared_ptr<TVChannelRecommendationDatasource> channelRecommendationDatasource_;
  std::shared_ptr<LiveEmptyView> emptyPage_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
