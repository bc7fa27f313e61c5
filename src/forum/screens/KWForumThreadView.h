#pragma once
// One forum thread as the rows of the thread lists draw it: the content
// line (recommended label, title, picture and video markers) and under it
// one row with the author (avatar, name, rank badge, administrator icon), a
// hairline and the update time on the left and the view and comment counts
// on the right. Laid out with explicit frames from the view's width; the
// rows measure their heights by laying out an off-screen instance.
//
// The recommended label and the rank badges come from the hub's managers
// (the forum manager, the forum profile manager), read at each update. The
// newer forum's rows are the same view with a band below the content line
// (its poll badge): each forum hands the row what it shows of its thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumThread.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class KWClientStream;
class KWRichTextView;

// What a thread row shows of a thread, whichever forum it comes from.
struct KWForumThreadRow {
  bool recommended = false;
  bool hasPicture = false;
  // The video marker (the older forum) and the link marker (the newer one,
  // drawn with the same picture), each after `markerGap`.
  bool hasVideo = false;
  bool hasLink = false;
  std::string markerGap = "  ";
  std::string timeText;
  // Loaded into the avatar when set.
  std::optional<std::string> avatar;
  std::string ownerName;
  std::string viewText;
  std::string commentText;
};

class KWForumThreadView : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kMargin = 12;
  static constexpr double kTop = 15;
  static constexpr double kRowGap = 10;
  static constexpr double kRowHeight = 16;

  // Made and registered with the theme manager.
  static std::shared_ptr<KWForumThreadView> create(KWScreenContext context);
  explicit KWForumThreadView(KWScreenContext context);
  ~KWForumThreadView() override;
  std::string className() const override { return "KWForumThreadView"; }

  void updateThreadContent(const KWForumThread& thread, const std::string& title, bool isSpecialUser,
                           int64_t forumUserTagID, bool showUser, bool showViewComment);
  // Shows a row of either forum.
  void showRow(const KWForumThreadRow& row, const std::string& title, bool isSpecialUser,
               int64_t forumUserTagID, bool showUser, bool showViewComment);
  void layoutMyself();
  void layoutSubviews() override;
  void configureTheme() override;

  const std::optional<KWForumThread>& threadContent() const { return threadContent_; }
  bool isSpecialUser() const { return isSpecialUser_; }
  int64_t forumUserTagID() const { return forumUserTagID_; }
  bool showUser() const { return showUser_; }
  bool showViewComment() const { return showViewComment_; }
  bool downloadedAvatar() const { return downloadedAvatar_; }
  const std::vector<std::shared_ptr<KWRichTextElement>>& threadContentElemArr() const {
    return threadContentElemArr_;
  }

  KWRichTextView& threadContentView() const { return *threadContentView_; }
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

 protected:
  // A band between the content line and the author row, laid out from `y`
  // across `width` (from the left margin); answers where the author row
  // starts. None here.
  virtual double layoutBelowContent(double y, double width) { return y; }

 private:
  // The rank badges of the forum profile manager (none without one).
  std::vector<std::shared_ptr<platform::ui::Image>> rankIcons() const;
  // 1 <= rank <= number of badges (compared unsigned: a negative rank shows none).
  bool showsBadge() const;
  void loadAvatar();

  KWScreenContext context_;
  std::optional<KWForumThread> threadContent_;
  KWForumThreadRow row_;
  bool isSpecialUser_ = false;
  int64_t forumUserTagID_ = 0;
  bool showUser_ = false;
  bool showViewComment_ = false;
  bool downloadedAvatar_ = false;
  size_t rankIconCount_ = 0;
  std::vector<std::shared_ptr<KWRichTextElement>> threadContentElemArr_;

  std::shared_ptr<KWRichTextView> threadContentView_;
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
