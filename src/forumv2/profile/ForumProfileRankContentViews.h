#pragma once
// The banner contents of the rank pop-up (ForumProfilePopupDetailViewController):
// `RankContentView` for one rank (its badge on its halo, its name between two
// copies of the divider picture, the left one mirrored), `OverallRankContentView`
// for the whole table (the first entry's name between two thin bars over a
// row of the other ranks' badges) and `RankBadgeView`, one badge of that row.
// Each lays itself out in code and reports the height it needs for a width.

#include <memory>
#include <vector>

#include "forumv2/ForumProfileRank.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class RankContentView : public platform::ui::View {
 public:
  explicit RankContentView(const ForumProfileRankInfo& entry);
  std::string className() const override { return "RankContentView"; }
  double heightForWidth(double width) const;
  void layoutSubviews() override;

  platform::ui::ImageView& ivHalo() const { return *ivHalo_; }
  platform::ui::ImageView& ivShadow() const { return *ivShadow_; }
  platform::ui::ImageView& ivBadge() const { return *ivBadge_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::ImageView& ivLeft() const { return *ivLeft_; }
  platform::ui::ImageView& ivRight() const { return *ivRight_; }

 private:
  // The halo's box: its picture's size, or the badge's when the rank has no
  // halo, so that the badge still starts 24 below the banner's top.
  platform::ui::Size haloBox() const;

  std::shared_ptr<platform::ui::ImageView> ivHalo_, ivShadow_, ivBadge_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::ImageView> ivLeft_, ivRight_;
};

class RankBadgeView : public platform::ui::View {
 public:
  static constexpr double kTitleOverlap = 8;
  explicit RankBadgeView(const ForumProfileRankInfo& entry);
  std::string className() const override { return "RankBadgeView"; }
  double heightForWidth(double width) const;
  void layoutSubviews() override;

  platform::ui::ImageView& ivBadge() const { return *ivBadge_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }

 private:
  std::shared_ptr<platform::ui::ImageView> ivBadge_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
};

class OverallRankContentView : public platform::ui::View {
 public:
  explicit OverallRankContentView(const GameForumProfileRankInfo& table);
  std::string className() const override { return "OverallRankContentView"; }
  double heightForWidth(double width) const;
  void layoutSubviews() override;
  // The badges' shared width in a row of `rowWidth` with `count` badges.
  static double badgeWidth(double rowWidth, size_t count);
  // How far each badge reaches over its left neighbour (26 at 375 points wide).
  static double badgeOverlap();

  const GameForumProfileRankInfo& profileRankInfo() const { return profileRankInfo_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::View& leftTitlebar() const { return *leftTitlebar_; }
  platform::ui::View& rightTitlebar() const { return *rightTitlebar_; }
  platform::ui::View& rankContainer() const { return *rankContainer_; }
  const std::vector<std::shared_ptr<RankBadgeView>>& rankViewArr() const { return rankViewArr_; }

 private:
  GameForumProfileRankInfo profileRankInfo_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::View> leftTitlebar_, rightTitlebar_, rankContainer_;
  std::vector<std::shared_ptr<RankBadgeView>> rankViewArr_;
};

}  // namespace tolvan
