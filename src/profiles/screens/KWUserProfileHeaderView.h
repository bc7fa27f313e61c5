#pragma once
// The top block of another user's profile: the user's avatar blurred as a
// band across the top, the round avatar on the band's lower edge, the name,
// the zub ID line (buddies only) and the back and more buttons over the
// band. Follows the user's record in the store and theme switches; taps on
// the two buttons go to the delegate.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::webimage {
class WebImageOperation;
}

namespace tolvan {

class KWAvatarView;
class KWClientStream;
class KWUserProfileHeaderView;
class KWUserVM;

class KWUserProfileHeaderViewDelegate {
 public:
  virtual ~KWUserProfileHeaderViewDelegate() = default;
  virtual void headerViewDidTapBack(KWUserProfileHeaderView& header) = 0;
  virtual void headerViewDidTapMore(KWUserProfileHeaderView& header) = 0;
};

class KWUserProfileHeaderView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBandHeight = 116;
  static constexpr double kAvatarSide = 103;
  static constexpr const char* kBackButtonID = "profile.header.back";
  static constexpr const char* kMoreButtonID = "profile.header.more";

  // Subscribed to the hub's store for user updates and registered with the theme.
  static std::shared_ptr<KWUserProfileHeaderView> create(KWScreenContext context);
  explicit KWUserProfileHeaderView(KWScreenContext context);
  ~KWUserProfileHeaderView() override;
  std::string className() const override { return "KWUserProfileHeaderView"; }

  void setDelegate(std::weak_ptr<KWUserProfileHeaderViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user);
  void updateWithUser();
  // The store reported these users as updated (key 1 of its user event).
  void applyUpdatedUserIDs(const std::vector<uint64_t>& userIDs);

  void didTapBackBtn();
  void didTapMoreBtn();
  void configureTheme() override;
  void layoutSubviews() override;
  // The height of the whole chain for the given width.
  double requiredHeight() const;

  platform::ui::ImageView& blurredAvatarView() const { return *blurredAvatarView_; }
  KWAvatarView& avatarView() const { return *avatarView_; }
  platform::ui::Label& nicknameLbl() const { return *nicknameLbl_; }
  platform::ui::Label& usernameLbl() const { return *usernameLbl_; }
  platform::ui::Button& backBtn() const { return *backBtn_; }
  platform::ui::Button& moreBtn() const { return *moreBtn_; }

 private:
  void setUp();
  void loadBand();

  KWScreenContext context_;
  std::weak_ptr<KWUserProfileHeaderViewDelegate> delegate_;
  std::shared_ptr<KWUserVM> user_;
  std::shared_ptr<platform::ui::ImageView> blurredAvatarView_;
  std::shared_ptr<platform::ui::View> greyLayer_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Label> nicknameLbl_;
  std::shared_ptr<platform::ui::Label> usernameLbl_;
  std::shared_ptr<platform::ui::Button> backBtn_;
  std::shared_ptr<platform::ui::Button> moreBtn_;
  std::shared_ptr<platform::webimage::WebImageOperation> bandLoad_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
