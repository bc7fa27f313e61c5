#pragma once
// One Forum V2 thread as its list rows draw it: the title line (recommended
// tag, title, picture and link markers), the poll badge when the thread
// carries a poll, and the detail line with the author (avatar, name, rank
// badge, special-user icon), a hairline and the update time on the left and
// the view and comment counts on the right. Explicit frames from the view's
// width; the rows measure their heights on an off-screen instance.
//
// The recommended label and the rank badges come from the hub's managers
// (the forum manager, the forum profile manager), read at each update.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/ForumV2Thread.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWClientStream;
class KWRichTextView;
class ForumV2ThreadListVoteView;

class ForumV2ThreadView : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kMargin = 12;
  static constexpr double kTop = 15;
  static constexpr double kRowGap = 10;
  static constexpr double kRowHeight = 16;
  static constexpr double kVoteHeight = 60;

  // Made and registered with the theme manager.
  static std::shared_ptr<ForumV2ThreadView> create(std::weak_ptr<KWClientStream> hub);
  explicit ForumV2ThreadView(std::weak_ptr<KWClientStream> hub);
  ~ForumV2ThreadView() override;
  std::string className() const override { return "ForumV2ThreadView"; }

  void setHub(std::weak_ptr<KWClientStream> hub) { hub_ = std::move(hub); }
  void updateThreadContent(const ForumV2Thread& thread, const std::string& title, bool isSpecialUser,
                           int64_t forumUserTagID, bool showUser, bool showViewComment);
  void layoutMyself();
  void layoutSubviews() override;
  void configureTheme() override;

  const std::optional<ForumV2Thread>& threadContent() const { return threadContent_; }
  bool isSpecialUser() const { return isSpecialUser_; }
  int64_t forumUserTagID() const { return forumUserTagID_; }
  bool showUser() const { return showUser_; }
  bool showViewComment() const { return showViewComment_; }
  bool downloadedAvatar() const { return downloadedAvatar_; }
  const std::vector<std::shared_ptr<KWRichTextElement>>& threadContentElemArr() const {
    return threadContentElemArr_;
  }

  KWRichTextView& threadContentView() const { return *threadContentView_; }
  ForumV2ThreadListVoteView& voteView() const { return *voteView_; }
  platform::ui::View& userContainer() const { return *userContainer_; }
  platform::ui::ImageView& avatar() const { return *avatar_; }
  platform::ui::Label& lblUsername() const { return *lblUsername_; }
  platform::ui::ImageView& forumBadge() const { return *forumBadge_; }
  platform::ui::ImageView& iconSpecialUser() const { return *iconSpecialUser_; }
  platform::ui::View& usernameDivider() const { return *usernameDivider_; }
  platform::ui::Label& lblTime() const { return *lblTime_; }
  platform::ui::View& viewCommentContainer() const { return *viewCommentContainer_; }
  platform::ui::Label& lblView() const { return *lblView_; }
  platform::ui::Label& lblComment() const { return *lblComment_; }
  platform::ui::ImageView& iconView() const { return *iconView_; }
  platform::ui::ImageView& iconComment() const { return *iconComment_; }

 private:
  // The rank badges of the forum profile manager (none without one).
  std::vector<std::shared_ptr<platform::ui::Image>> rankIcons() const;
  // 1 <= rank <= number of badges (compared unsigned: a negative rank shows none).
  bool showsBadge() const;
  void loadAvatar();

  std::weak_ptr<KWClientStream> hub_;
  std::optional<ForumV2Thread> threadContent_;
  bool isSpecialUser_ = false;
  int64_t forumUserTagID_ = 0;
  bool showUser_ = false;
  bool showViewComment_ = false;
  bool downloadedAvatar_ = false;
  size_t rankIconCount_ = 0;
  std::vector<std::shared_ptr<KWRichTextElement>> threadContentElemArr_;

  std::shared_ptr<KWRichTextView> threadContentView_;
  std::shared_ptr<ForumV2ThreadListVoteView> voteView_;
  std::shared_ptr<platform::ui::View> userContainer_;
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::Label> lblUsername_;
  std::shared_ptr<platform::ui::ImageView> forumBadge_;
  std::shared_ptr<platform::ui::ImageView> iconSpecialUser_;
  std::shared_ptr<platform::ui::View> usernameDivider_;
  std::shared_ptr<platform::ui::Label> lblTime_;
  std::shared_ptr<platform::ui::View> viewCommentContainer_;
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::Label> lblView_;
  std::shared_ptr<platform::ui::ImageView> iconComment_;
  std::shared_ptr<platform::ui::Label> lblComment_;
};

}  // namespace tolvan
