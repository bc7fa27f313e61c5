#pragma once
// The gift ranking tab of a live channel: a two-segment switch (this week,
// overall) over one table per list and an empty page. The lists are the
// server's, shown in the order received and numbered by position; the live
// manager caches them per channel (fresh for 120 s). Until a ranking
// arrives the cached one of any age shows, on the weekly segment.
//
// Made with `GiftRankingViewController::create(channelID, manager)`; the
// owner passes each new channel id to `updateWithChannelID`.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/KWTVGiftModels.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWSegmentedControl;
class KWTVManager;
class RZElementsDatasource;
class RZRootElement;

class GiftRankingViewController : public KWViewController {
 public:
  static constexpr double kHeaderTop = 12;
  static constexpr double kHeaderHeight = 32;
  static constexpr double kContentGap = 12;
  static constexpr double kContentTopWithoutHeader = 14;

  static std::shared_ptr<GiftRankingViewController> create(uint64_t channelID,
                                                           std::shared_ptr<KWTVManager> manager);
  GiftRankingViewController(uint64_t channelID, std::shared_ptr<KWTVManager> manager);
  std::string className() const override { return "GiftRankingViewController"; }
  bool showNavigationBar() const override { return false; }

  // Another channel: its ranking replaces the shown one when it arrives; the
  // same id does nothing, id 0 is only stored.
  void updateWithChannelID(uint64_t channelID);

  uint64_t channelID() const { return channelID_; }
  const std::optional<KWTVGiftRankingInfoResults>& rankingInfo() const { return rankingInfo_; }
  const std::shared_ptr<KWSegmentedControl>& header() const { return header_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::TableView>& weeklyTable() const { return weeklyTable_; }
  const std::shared_ptr<platform::ui::TableView>& overallTable() const { return overallTable_; }
  const std::shared_ptr<platform::ui::View>& emptyPage() const { return emptyPage_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  void loadRanking();
  void reload();
  void applySegment(uint64_t index);
  void buildRows(RZRootElement& root, bool weekly);

  // Weakly: the manager is its hub's; a page outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  std::shared_ptr<KWSegmentedControl> header_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::TableView> weeklyTable_, overallTable_;
  std::shared_ptr<platform::ui::View> emptyPage_;
  uint64_t channelID_ = 0;
  std::optional<KWTVGiftRankingInfoResults> rankingInfo_;
  std::shared_ptr<RZElementsDatasource> weeklyDatasource_, overallDatasource_;
  std::unique_ptr<platform::Lifetime> loadLifetime_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
