/*
 * Splits a ranking row into an element, which owns the data and outlives scrolling, and a cell,
 * which is only a reusable display for it. The element makes cells of the matching type and fills
 * them through updateWithInfo, so a cell's state is valid only for the row it was last bound to.
 * Ranks are zero-based throughout and turn into a position only when shown.
 */
#pragma once
// One row of a channel's gift ranking: the position (a medal for the first
// three, then the number), the sender's avatar in a ring (the theme's
// gradient for the first three, a hairline after), the nickname and the
// crystal total. Rows are 60 pt high at every width.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/KWTVGiftModels.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWGradientView;

class GiftRankingElementCell : public RZElementCell {
 public:
  // The outer diameter including the ring, so the picture itself is smaller by twice the ring's
  // width.
  static constexpr double kAvatarSize = 38;
  static constexpr double kRankBorderWidth = 2;

  GiftRankingElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "GiftRankingElementCell"; }

  // Must run again for each row the cell is used for, since it replaces everything specific to a
  // row.
  void updateWithInfo(const KWTVGiftRankingInfo& info, int64_t rank);

  const std::optional<KWTVGiftRankingInfo>& info() const { return info_; }
  bool hasRankBorder() const { return hasRankBorder_; }
  const std::shared_ptr<platform::ui::ImageView>& iconRank() const { return iconRank_; }
  platform::ui::Label& rankLabel() const { return *lblRank_; }
  platform::ui::Label& nameLabel() const { return *lblName_; }
  platform::ui::Label& crystalLabel() const { return *lblCrystalCount_; }
  const std::shared_ptr<KWGradientView>& avatarBorder() const { return avatarBorder_; }
  const std::shared_ptr<platform::ui::ImageView>& avatar() const { return avatar_; }

  void layoutSubviews() override;
  void configureTheme() override;

 private:
  void updateGradient(const platform::ui::Color& top, const platform::ui::Color& bottom);

  // Empty until the first updateWithInfo.
  std::optional<KWTVGiftRankingInfo> info_;
  std::shared_ptr<platform::ui::ImageView> iconRank_;
  std::shared_ptr<platform::ui::Label> lblRank_, lblName_;
  std::shared_ptr<KWGradientView> avatarBorder_;
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::Label> lblCrystalCount_;
  std::shared_ptr<platform::ui::ImageView> iconCrystal_;
  // True when the bound rank has a gradient in the theme. It must match the ring last painted,
  // since layout takes the thickness from it.
  bool hasRankBorder_ = false;
};

// The rank is fixed at construction, so a changed order needs new elements.
class GiftRankingElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kRowHeight = 60;

  GiftRankingElement(KWTVGiftRankingInfo info, int64_t rank) : info_(std::move(info)), rank_(rank) {}
  std::string className() const override { return "GiftRankingElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kRowHeight; }

  const KWTVGiftRankingInfo& info() const { return info_; }
  int64_t rank() const { return rank_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    // Passes on the rank as well as the info, so the copy shows the same position.
    return std::make_shared<GiftRankingElement>(info_, rank_);
  }

 private:
  KWTVGiftRankingInfo info_;
  int64_t rank_;
};

}  // namespace tolvan
