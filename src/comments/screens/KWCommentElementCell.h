#pragma once
// The cell of a comment or reply row: avatar, name, like control, the text
// (cut to two lines with a read-more control unless expanded), one picture,
// the meta line (read more, time, reply pill; Ban and Delete on the right),
// an optional see-original button and, under a comment in a list, the box of
// its top replies. Laid out by hand (layoutMyself) on every layout pass, so
// the element can measure with one shared sizing cell. Taps go to the
// element through KWCommentElementCellDelegate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWCommentAttachment.h"
#include "comments/KWCommentContent.h"
#include "comments/KWCommentSizingParams.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAppTheme;
class KWClientStream;
class KWCommentElementCell;
class KWCommentLikeButton;
class KWLayoutableButton;
class KWCommentScreenServices;

class KWCommentElementCellDelegate {
 public:
  virtual ~KWCommentElementCellDelegate() = default;
  virtual void commentElementCellDidTapExpand(KWCommentElementCell& cell) = 0;
  virtual void commentElementCellDidTapBan(KWCommentElementCell& cell) = 0;
  virtual void commentElementCellDidTapDelete(KWCommentElementCell& cell) = 0;
  virtual void commentElementCellDidTapLike(KWCommentElementCell& cell) = 0;
  // Labels for the content's top replies, taking from the pool first.
  virtual std::vector<std::shared_ptr<platform::ui::Label>> commentElementCellRequireTopReplyArr(
      KWCommentElementCell& cell, std::vector<std::shared_ptr<platform::ui::Label>>& reusablePool) = 0;
  virtual void commentElementCellDidTapUsername(KWCommentElementCell& /*cell*/, uint64_t /*userID*/) {}
  virtual void commentElementCellDidTapAvatar(KWCommentElementCell& /*cell*/) {}
};

// What a row reads of the app: the session (guest or user, the signed-in
// user's id) and the open actions.
struct KWCommentRowEnvironment {
  std::weak_ptr<KWClientStream> hub;
  std::shared_ptr<const KWCommentScreenServices> services;
};

class KWCommentElementCell : public RZElementCell {
 public:
  KWCommentElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCommentElementCell"; }

  // The message text's attributes: the theme font of 14 on screens up to
  // 320 points wide, 15 above, in the primary text colour of `theme`.
  static platform::ui::TextAttributes defaultAttributes(const KWAppTheme* theme);
  // Binds the controls and taps to this cell (once, after it is owned).
  void wireActions();

  std::weak_ptr<KWCommentElementCellDelegate> delegate;
  KWCommentRowEnvironment environment;

  const std::shared_ptr<KWCommentContent>& commentContent() const { return commentContent_; }
  void setCommentContent(std::shared_ptr<KWCommentContent> content);
  const KWCommentSizingParams& params() const { return params_; }
  void setParams(const KWCommentSizingParams& params);
  bool expanded() const { return params_.isExpanded(); }
  bool requireReadMore() const { return params_.needsReadMore(); }
  bool isAdmin() const { return isAdmin_; }
  void setIsAdmin(bool admin);
  const std::optional<std::string>& originalURL() const { return originalURL_; }
  void setOriginalURL(std::optional<std::string> url);
  bool hideReply = false;
  bool showTopComments = false;
  std::shared_ptr<platform::ui::Image> avatarPlaceholder;
  const std::optional<KWCommentAttachment>& imageAttachment() const { return imageAttachment_; }

  void layoutMyself();
  void layoutSubviews() override;
  void configureTheme() override;

  // --- taps (also the controls' actions) ---
  void didTapAvatar();
  void didTapUsername();
  void didTapBan();
  void didTapDelete();
  void tappedReadMore();
  void tappedLike();
  void tappedImageAttachment();
  void tappedOriginalURL();

  // --- subviews (tests and the element's measuring) ---
  platform::ui::ImageView& avatarView() const { return *avatarView_; }
  platform::ui::Label& usernameLabel() const { return *usernameLabel_; }
  KWCommentLikeButton& likeButton() const { return *likeButton_; }
  platform::ui::Label& timeLabel() const { return *timeLabel_; }
  platform::ui::Label& messageLabel() const { return *messageLabel_; }
  platform::ui::Label& readMoreLabel() const { return *readMoreLabel_; }
  platform::ui::Button& btnReadMore() const { return *btnReadMore_; }
  platform::ui::View& readMoreSeperatorDot() const { return *readMoreSeperatorDot_; }
  KWLayoutableButton& btnImageAttachment() const { return *btnImageAttachment_; }
  platform::ui::View& replyLabelContainer() const { return *replyLabelContainer_; }
  platform::ui::Label& replyLabel() const { return *replyLabel_; }
  platform::ui::View& replySeperatorDot() const { return *replySeperatorDot_; }
  platform::ui::Button& btnDelete() const { return *btnDelete_; }
  platform::ui::View& deleteBanDot() const { return *deleteBanDot_; }
  platform::ui::Button& btnBan() const { return *btnBan_; }
  platform::ui::View& dividerSeeOriginal() const { return *dividerSeeOriginal_; }
  platform::ui::Button& btnSeeOriginal() const { return *btnSeeOriginal_; }
  platform::ui::View& topReplyContainer() const { return *topReplyContainer_; }
  platform::ui::Label& lblReadReply() const { return *lblReadReply_; }
  const std::vector<std::shared_ptr<platform::ui::Label>>& topReplyArr() const { return topReplyArr_; }

 private:
  void applyReadMoreVisibility();
  void layoutMetaLine(double textX, double width);
  void layoutTopReplies(double textX, double width);
  void loadAvatar();
  void loadPicture();
  bool userSession() const;
  uint64_t currentUserID() const;
  std::shared_ptr<KWCommentElementCellDelegate> lockedDelegate() const { return delegate.lock(); }

  std::shared_ptr<KWCommentContent> commentContent_;
  KWCommentSizingParams params_{false, false};
  bool isAdmin_ = false;
  std::optional<std::string> originalURL_;
  std::optional<KWCommentAttachment> imageAttachment_;
  std::vector<std::shared_ptr<platform::ui::Label>> topReplyArr_;
  std::vector<std::shared_ptr<platform::ui::Label>> topReplyReusableArr_;

  std::shared_ptr<platform::ui::ImageView> avatarView_;
  std::shared_ptr<platform::ui::Label> usernameLabel_;
  std::shared_ptr<KWCommentLikeButton> likeButton_;
  std::shared_ptr<platform::ui::Label> timeLabel_;
  std::shared_ptr<platform::ui::Label> messageLabel_;
  std::shared_ptr<platform::ui::Label> readMoreLabel_;
  std::shared_ptr<platform::ui::Button> btnReadMore_;
  std::shared_ptr<platform::ui::View> readMoreSeperatorDot_;
  std::shared_ptr<KWLayoutableButton> btnImageAttachment_;
  std::shared_ptr<platform::ui::View> replyLabelContainer_;
  std::shared_ptr<platform::ui::Label> replyLabel_;
  std::shared_ptr<platform::ui::View> replySeperatorDot_;
  std::shared_ptr<platform::ui::Button> btnDelete_;
  std::shared_ptr<platform::ui::View> deleteBanDot_;
  std::shared_ptr<platform::ui::Button> btnBan_;
  std::shared_ptr<platform::ui::View> dividerSeeOriginal_;
  std::shared_ptr<platform::ui::Button> btnSeeOriginal_;
  std::shared_ptr<platform::ui::View> topReplyContainer_;
  std::shared_ptr<platform::ui::Label> lblReadReply_;
  std::shared_ptr<platform::ui::ImageView> pictureView_;
};

}  // namespace tolvan
