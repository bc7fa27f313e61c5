#pragma once
// The strip of chosen contacts at the bottom of the picker: their avatars
// (36 points, 9 apart) in the order of choice and, after them, a
// placeholder telling that more can be added (hidden once the limit is
// reached); it scrolls to its end. Avatar views are made as needed and kept.
// A tap on an avatar goes to the delegate. Shown users follow the store's
// user updates without a rebuild.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAvatarView;
class KWClientStream;
class KWUserVM;

class KWContactSelectHeaderViewProtocol {
 public:
  virtual ~KWContactSelectHeaderViewProtocol() = default;
  virtual void didTapUserAvatar(const std::shared_ptr<KWUserVM>& user) = 0;
};

class KWContactSelectAvatarView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kAvatarSide = 36;
  static constexpr double kAvatarGap = 9;
  static constexpr double kHeight = 44;

  static std::shared_ptr<KWContactSelectAvatarView> create(const platform::ui::Rect& frame,
                                                           KWScreenContext context);
  KWContactSelectAvatarView(const platform::ui::Rect& frame, KWScreenContext context);
  std::string className() const override { return "KWContactSelectAvatarView"; }

  const std::vector<std::shared_ptr<KWUserVM>>& selectedUsers() const { return selectedUsers_; }
  void setSelectedUsers(std::vector<std::shared_ptr<KWUserVM>> users);
  int64_t limit() const { return limit_; }
  void setLimit(int64_t limit) { limit_ = limit; }
  void setDelegate(std::weak_ptr<KWContactSelectHeaderViewProtocol> d) { delegate_ = std::move(d); }
  void updateHeaderView();

  platform::ui::ScrollView& avatarView() const { return *avatarView_; }
  const std::vector<std::shared_ptr<KWAvatarView>>& avatarArrays() const { return avatarArrays_; }
  platform::ui::ImageView& canAddMoreImageView() const { return *canAddMoreImageView_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void didTapAvatar(const KWAvatarView& avatar);
  void followUserUpdates();

  KWScreenContext context_;
  std::vector<std::shared_ptr<KWUserVM>> selectedUsers_;
  int64_t limit_ = 0;
  std::weak_ptr<KWContactSelectHeaderViewProtocol> delegate_;
  std::shared_ptr<platform::ui::ScrollView> avatarView_;
  std::vector<std::shared_ptr<KWAvatarView>> avatarArrays_;
  std::unordered_map<uint64_t, std::weak_ptr<KWAvatarView>> avatarMap_;
  std::shared_ptr<platform::ui::ImageView> canAddMoreImageView_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
