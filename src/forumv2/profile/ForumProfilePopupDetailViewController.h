#pragma once
// The card the forum profile header opens on its rank: for one rank, a
// banner in the rank's gradient with its badge on its halo and its name,
// and the rank's description centred below; for the whole table (the
// overview), the first entry's name over a row of every later rank's badge,
// and the first entry's description left-aligned. The card floats in the
// middle of a dimmed screen, 74 points narrower than it, with a close button
// 28 points under it, the only way out. It grows in and fades out with the
// transform animator. Nothing is fetched or stored.

#include <memory>
#include <optional>

#include "forumv2/ForumProfileRank.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioning.h"

namespace tolvan {

class KWGradientView;

class ForumProfilePopupDetailViewController : public KWViewController, public KWTransformTransitioning<> {
 public:
  static constexpr double kSideInset = 37;
  static constexpr double kDismissGap = 28;
  static constexpr const char* kDismissButtonID = "ForumProfilePopup.dismiss";

  // The overview of the whole table.
  static std::shared_ptr<ForumProfilePopupDetailViewController> create(const GameForumProfileRankInfo& table);
  // The pop-up of one rank.
  static std::shared_ptr<ForumProfilePopupDetailViewController> create(const ForumProfileRankInfo& entry);

  ForumProfilePopupDetailViewController(ForumProfileRankInfo rankInfo,
                                        std::optional<GameForumProfileRankInfo> table);
  ~ForumProfilePopupDetailViewController() override;
  std::string className() const override { return "ForumProfilePopupDetailViewController"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void tappedDismiss();

  bool isGeneral() const { return isGeneral_; }
  const ForumProfileRankInfo& rankInfo() const { return rankInfo_; }
  const std::optional<GameForumProfileRankInfo>& profileRankInfo() const { return profileRankInfo_; }
  platform::ui::View& container() const { return *container_; }
  platform::ui::View& contentContainer() const { return *contentContainer_; }
  KWGradientView& bannerContainer() const { return *bannerContainer_; }
  const std::shared_ptr<platform::ui::View>& bannerContent() const { return bannerContent_; }
  platform::ui::View& bannerBottomBorder() const { return *bannerBottomBorder_; }
  platform::ui::ImageView& bannerBottomBorderCenter() const { return *bannerBottomBorderCenter_; }
  platform::ui::ImageView& bannerBottomCenterImg() const { return *bannerBottomCenterImg_; }
  platform::ui::View& bannerBottomBorderLeft() const { return *bannerBottomBorderLeft_; }
  platform::ui::View& bannerBottomBorderRight() const { return *bannerBottomBorderRight_; }
  platform::ui::View& detailContainer() const { return *detailContainer_; }
  platform::ui::Label& lblContent() const { return *lblContent_; }
  platform::ui::Button& btnDismiss() const { return *btnDismiss_; }

 private:
  double bannerContentHeight(double width) const;

  ForumProfileRankInfo rankInfo_;
  std::optional<GameForumProfileRankInfo> profileRankInfo_;
  bool isGeneral_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::View> contentContainer_;
  std::shared_ptr<KWGradientView> bannerContainer_;
  std::shared_ptr<platform::ui::View> bannerContent_;
  std::shared_ptr<platform::ui::View> bannerBottomBorder_;
  std::shared_ptr<platform::ui::ImageView> bannerBottomBorderCenter_;
  std::shared_ptr<platform::ui::ImageView> bannerBottomCenterImg_;
  std::shared_ptr<platform::ui::View> bannerBottomBorderLeft_;
  std::shared_ptr<platform::ui::View> bannerBottomBorderRight_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> lblContent_;
  std::shared_ptr<platform::ui::Button> btnDismiss_;
  platform::Subscription dismissTap_;
};

}  // namespace tolvan
