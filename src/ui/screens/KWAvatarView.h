#pragma once
// The picture of what a row or header stands for: a user's avatar (the
// theme's default icon as placeholder), a picture at a URL, a guest, the
// system chat, or a group (discussion or clan) as a 2 × 2 mosaic of up to
// four members, the owner first. A tap opens the profile or the chat.
// Pictures load only from http(s) URLs through the shared image manager; a
// completion that no longer belongs to the view's avatar is dropped.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::webimage {
class WebImageOperation;
}

namespace tolvan {

class KWAvatarImageView;

// Whatever stands for a user (the user view model, a remembered login).
class KWAvatarViewUser {
 public:
  virtual ~KWAvatarViewUser() = default;
  virtual std::optional<std::string> avatar_avatarId() const = 0;
  virtual uint64_t avatar_userId() const = 0;
  // The name shown for the user: a user without a picture shows its initials.
  virtual std::optional<std::string> avatar_displayName() const { return std::nullopt; }
};

// The initials a user without a picture shows, as messengers do: the first
// letter of the first and of the last word, upper-cased ("Bastian Berg" is
// "BB", "aino" is "A"); empty for a name without letters.
std::string kwAvatarInitials(const std::string& name);

class KWAvatarViewDiscussion {
 public:
  virtual ~KWAvatarViewDiscussion() = default;
  virtual uint64_t discussionId() const = 0;
  virtual uint64_t ownerID() const = 0;
  virtual std::vector<uint64_t> memberIDArr() const = 0;
};

class KWAvatarViewClan {
 public:
  virtual ~KWAvatarViewClan() = default;
  virtual uint64_t clanId() const = 0;
  virtual std::optional<uint64_t> ownerMemberID() const = 0;
  virtual std::vector<uint64_t> memberIDs() const = 0;
};

// Stored user records that were inserted (or updated), as view models by id.
struct KWAvatarUserChanges {
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> inserted;
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> updated;
};

// What the avatar view reaches through the hub: an abstract class the
// profiles' module implements on the hub held weakly
// (profiles/module/KWAvatarViewBinding). The hub attaches its own to the
// window that shows its screens (platform::ui::Window::setAttachment), and a
// view reads its window's when it moves into one, so two accounts' windows
// each show their own users. A view in no window has none: it shows its
// placeholder or a set address, loaded by the image library, and a tap opens
// nothing.
class KWAvatarViewServices {
 public:
  virtual ~KWAvatarViewServices() = default;
  virtual std::optional<platform::URL> thumbnailURLForAvatarId(const std::string& avatarId) const = 0;
  // A picture by address (the session's image manager), answered once with
  // the picture or null.
  virtual void loadImage(const platform::URL& url,
                         std::function<void(std::shared_ptr<platform::ui::Image>)> done) const = 0;
  virtual void updateBasicInfoForUserIDs(const std::vector<uint64_t>& userIds) const = 0;
  virtual std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> userVMsForUserIDs(
      const std::vector<uint64_t>& userIds) const = 0;
  // The stored users' changes, handed to `apply` until the subscription ends.
  virtual platform::Subscription observeUserChanges(
      std::function<void(const KWAvatarUserChanges&)> apply) const = 0;
  virtual void navigateToUserProfile(uint64_t userId) const = 0;
  virtual void openDiscussionChat(const KWAvatarViewDiscussion& discussion) const = 0;
  virtual void openSystemChat() const = 0;
  virtual void openClanChat(const KWAvatarViewClan& clan) const = 0;
};

class KWAvatarView : public platform::ui::View, public KWThemeable {
 public:
  enum Type : int64_t {
    None = 0,
    User = 1,
    Discussion = 2,
    SystemChat = 3,
    Clan = 4,
    URLType = 5,
    Guest = 6
  };

  // Registered with the theme manager and subscribed to user changes.
  static std::shared_ptr<KWAvatarView> create(const platform::ui::Rect& frame);
  explicit KWAvatarView(const platform::ui::Rect& frame);
  ~KWAvatarView() override;
  std::string className() const override { return "KWAvatarView"; }

  void setUser(std::shared_ptr<KWAvatarViewUser> user);
  void setDiscussion(std::shared_ptr<KWAvatarViewDiscussion> discussion);
  void setClan(std::shared_ptr<KWAvatarViewClan> clan);
  void setAvatarURL(std::optional<platform::URL> url);
  void setType(int64_t type);
  int64_t type() const { return type_; }
  const std::shared_ptr<KWAvatarViewUser>& user() const { return user_; }

  bool shouldOpaque() const { return shouldOpaque_; }
  void setShouldOpaque(bool v);
  bool shouldNavigateToProfile() const { return shouldNavigateToProfile_; }
  void setShouldNavigateToProfile(bool v);
  void setShowBorder(bool v) {
    showBorder_ = v;
    setNeedsLayout();
  }
  void setSingleBorderWidth(double w) {
    singleBorderWidth_ = w;
    setNeedsLayout();
  }
  void setGroupBorderWidth(double w) {
    groupBorderWidth_ = w;
    setNeedsLayout();
  }
  void setSingleBorderColor(const platform::ui::Color& c) {
    singleBorderColor_ = c;
    setNeedsLayout();
  }
  void setGroupBorderColor(const platform::ui::Color& c) {
    groupBorderColor_ = c;
    setNeedsLayout();
  }

  void updateAvatar();
  std::optional<platform::URL> getCustomAvatarURL() const;
  void didTapAvatar();
  void applyUserChanges(const KWAvatarUserChanges& changes);
  static std::shared_ptr<platform::ui::Image> imgSystemChat();

  platform::ui::ImageView* singleAvatar() const;
  platform::ui::View* groupContainer() const { return groupContainer_.get(); }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& imgGroupArr() const { return imgGroupArr_; }
  const std::vector<uint64_t>& groupAvatarIDArr() const { return groupAvatarIDArr_; }

  void configureTheme() override;
  void layoutSubviews() override;
  // Takes its window's services and shows the avatar with them.
  void didMoveToWindow() override;

 private:
  void resetViews();
  void setupSingleAvatarIfNeeded();
  void setupGroupAvatarIfNeeded();
  void updateGroupAvatar();
  void downloadUserCustomAvatarWithPlaceholder(const std::shared_ptr<platform::ui::Image>& placeholder);
  void downloadGroupCustomAvatar(size_t index);
  std::optional<platform::URL> thumbnailURL(const KWAvatarViewUser& user) const;

  int64_t type_ = None;
  std::shared_ptr<KWAvatarViewUser> user_;
  std::optional<platform::URL> avatarURL_;
  std::shared_ptr<KWAvatarViewDiscussion> discussion_;
  std::shared_ptr<KWAvatarViewClan> clan_;
  bool shouldOpaque_ = false;
  bool showBorder_ = false;
  double singleBorderWidth_ = 0;
  double groupBorderWidth_ = 0;
  platform::ui::Color singleBorderColor_;
  platform::ui::Color groupBorderColor_;
  bool shouldNavigateToProfile_ = true;
  std::shared_ptr<KWAvatarImageView> singleAvatar_;
  // A user without a picture: initials on a colour of its own.
  std::shared_ptr<platform::ui::Label> initials_;
  void showInitials(const std::string& initials, uint64_t userId);
  std::shared_ptr<platform::ui::View> groupContainer_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> imgGroupArr_;
  // Each cell's initial, for a member without a picture.
  std::vector<std::shared_ptr<platform::ui::Label>> groupInitials_;
  std::vector<uint64_t> groupAvatarIDArr_;
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> groupAvatarUserMap_;
  std::shared_ptr<platform::webimage::WebImageOperation> singleLoad_;
  std::vector<std::shared_ptr<platform::webimage::WebImageOperation>> groupLoads_;
  // The services of the window the view is in (none outside a window).
  std::shared_ptr<const KWAvatarViewServices> services_;
  platform::Subscription userChanges_;
};

}  // namespace tolvan
