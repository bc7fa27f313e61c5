#pragma once
// One profile panel as an item of the channel's panel grid. It measures its
// own height for a column width (again only when the width changes or after
// resetCellSize) on one sizing cell shared by every panel, and learns the
// picture's ratio: from the panel's own picture size, else from a picture the
// image cache already holds in memory, else once the shown cell's picture
// arrives, after which it asks its owner to lay the grid out again.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVContentModels.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

class ChannelProfilePanelCell;

class ChannelProfilePanelElement : public KWCollElement {
 public:
  explicit ChannelProfilePanelElement(KWTVChannelProfilePanelInfo panelInfo)
      : panelInfo_(std::move(panelInfo)) {}

  std::string cellClassName() const override { return "ChannelProfilePanelCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForCollectionView(
      platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) override;

  const KWTVChannelProfilePanelInfo& panelInfo() const { return panelInfo_; }
  bool showDivider() const { return showDivider_; }
  void setShowDivider(bool show) { showDivider_ = show; }
  double cellWidth() const { return cellWidth_; }
  double cellHeight() const { return cellHeight_; }
  double imageRatio() const { return imageRatio_; }
  // Called after the ratio was learnt from a downloaded picture.
  std::function<void()> elementNeedRefresh;

  // 0 for a width of 0 or less.
  double heightForWidth(double width);
  void resetCellSize();
  // The arrived picture's ratio, then a fresh measurement and the owner's refresh.
  void didLoadImage(const std::shared_ptr<platform::ui::Image>& image);

  // How often the shared sizing cell was configured (tests).
  static uint64_t sizingConfigurationCount();

 private:
  void configure(ChannelProfilePanelCell& cell, double width) const;

  KWTVChannelProfilePanelInfo panelInfo_;
  bool showDivider_ = true;
  double cellWidth_ = 0;
  double cellHeight_ = 0;
  double imageRatio_ = 0;
};

}  // namespace tolvan
