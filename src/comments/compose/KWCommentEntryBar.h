#pragma once
// The bar under content that can be commented on. At rest: a fake input box
// with a hint, the comment button with the count of comments and replies,
// the favourite and share buttons (which of them show is the mode, 0 to 4).
// Tapping the box opens the composer it owns (a KWCommentInputBar) for a
// signed-in user, and what is written goes to the comment service; the
// comment button opens the comments sheet over the host's view. The host
// owns the bar's frame: it asks requiredHeight() and keyboardH() again on
// every commentEntryBarRequireFrameChange.
//
// Sound forms: the favourite follows the service (the new state, and the
// success text, only once the service has taken it; a failure keeps the old
// state and shows the error); answers (statistics, favourite state,
// favourite changes) for an object id the bar no longer shows are dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
#include "comments/KWCommentThreadStats.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentCreateOpts.h"
#include "comments/compose/KWCommentInputBar.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform {
class Notification;
}
namespace platform::ui {
class Button;
class Control;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWCommentEntryBar;
class KWCommentToggleButton;

class KWCommentEntryBarDelegate {
 public:
  virtual ~KWCommentEntryBarDelegate() = default;
  virtual std::shared_ptr<platform::ui::View> commentEntryBarNeedsPresentorView(KWCommentEntryBar&) {
    return nullptr;
  }
  virtual void commentEntryBarRequireFrameChange(KWCommentEntryBar&) {}
  virtual void commentEntryBarShowSuccessHudWithText(KWCommentEntryBar&, const std::string& /*text*/) {}
  virtual void commentEntryBarRequireShowLoading(KWCommentEntryBar&) {}
  virtual void commentEntryBarRequireHideLoading(KWCommentEntryBar&) {}
};

class KWCommentEntryBar : public platform::ui::View, public KWThemeable, public KWCommentInputBarDelegate {
 public:
  static constexpr double kRestHeight = 49;
  static constexpr double kButtonWidth = 44;

  static std::shared_ptr<KWCommentEntryBar> create(KWScreenContext context);
  explicit KWCommentEntryBar(KWScreenContext context);
  ~KWCommentEntryBar() override;
  std::string className() const override { return "KWCommentEntryBar"; }

  void updateWithCommentObjectID(const std::string& objectID, std::optional<uint64_t> forumID, uint32_t type,
                                 KWCommentPtr rootComment, std::optional<std::string> shareURL,
                                 uint32_t mode);
  void setDelegate(std::weak_ptr<KWCommentEntryBarDelegate> d) { delegate_ = std::move(d); }
  void setPresentingView(std::weak_ptr<platform::ui::View> v) { presentingView_ = std::move(v); }

  double requiredHeight() const;
  double keyboardH() const { return keyboardH_; }
  uint64_t state() const { return state_; }
  void setState(uint64_t state, bool animated);
  void toggleCommentList();
  uint64_t inputState() const { return inputState_; }
  void setInputState(uint64_t state);
  void toggleCommentInputWithOpts(KWCommentCreateOptsPtr opts);
  void toggleDefaultCommentInput();
  void dismissActiveInput() { setInputState(0); }
  std::optional<KWCommentDraft> currentDraft() const { return composer_->currentDraft(); }
  platform::ui::Color currentBackgroundColor() const;
  // The app id part of the object id.
  std::string gameID() const;

  const std::string& threadID() const { return threadID_; }
  std::optional<uint64_t> forumID() const { return forumID_; }
  uint32_t type() const { return type_; }
  uint32_t mode() const { return mode_; }
  const KWCommentPtr& rootComment() const { return rootComment_; }
  const KWCommentThreadStatsPtr& stats() const { return stats_; }
  bool favoriteStatus() const { return favoriteStatus_; }
  uint64_t unboxedThreadID() const { return unboxedThreadID_; }
  std::optional<std::string> shareURL();
  void setShareURL(std::optional<std::string> url);

  void didTapInputView();
  void didTapComment() { toggleCommentList(); }
  void didTapFavourite();
  void didTapShare();

  // KWCommentInputBarDelegate
  std::shared_ptr<platform::ui::View> commentInputNeedsPresentorView(KWCommentInputBar&) override;
  // What the comments sheet asks of its bar.
  std::shared_ptr<platform::ui::View> commentsBottomViewNeedsPresentorView();
  void commentsBottomViewDidPanToDismiss() { setState(0, true); }

  void configureTheme() override;
  void layoutSubviews() override;
  void didMoveToSuperview() override;

  const std::shared_ptr<KWCommentInputBar>& commentEntryBarActiveView() const { return composer_; }
  const std::shared_ptr<platform::ui::View>& commentEntryBarInactiveView() const { return rest_; }
  const std::shared_ptr<platform::ui::Control>& fakeMessageInputView() const { return fakeBox_; }
  const std::shared_ptr<platform::ui::Label>& fakePlaceholder() const { return fakePlaceholder_; }
  const std::shared_ptr<KWCommentToggleButton>& commentButton() const { return commentButton_; }
  const std::shared_ptr<platform::ui::Button>& favoriteButton() const { return favoriteButton_; }
  const std::shared_ptr<platform::ui::Button>& shareButton() const { return shareButton_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }

 private:
  void build();
  void setThreadID(const std::string& objectID);
  void setForumID(std::optional<uint64_t> forumID);
  void setStats(KWCommentThreadStatsPtr stats);
  void setFavoriteStatus(bool status);
  void sendFavourite();
  void send(const std::shared_ptr<platform::ui::View>& view, const KWCommentCreateParams& params,
            const KWCommentCreateOptsPtr& opts);
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillDisappear(const platform::Notification& n);
  void requireFrameChange();
  bool signedIn() const;
  std::shared_ptr<KWCommentEntryBarSheet> fromBottomView();

  KWScreenContext context_;
  std::shared_ptr<KWCommentComposeServices> services_;
  std::weak_ptr<KWCommentEntryBarDelegate> delegate_;
  std::weak_ptr<platform::ui::View> presentingView_;
  std::string threadID_;
  std::optional<uint64_t> forumID_;
  KWCommentPtr rootComment_;
  std::optional<std::string> shareURL_;
  uint32_t type_ = 0;
  uint32_t mode_ = 0;
  double keyboardH_ = 0;
  uint64_t state_ = 0;
  uint64_t inputState_ = 0;
  KWCommentThreadStatsPtr stats_;
  bool favoriteStatus_ = false;
  bool favoriteBusy_ = false;
  uint64_t unboxedThreadID_ = 0;
  // Bumped whenever the object changes; answers of an older one are dropped.
  uint64_t objectGeneration_ = 0;
  std::shared_ptr<KWCommentEntryBarSheet> sheet_;
  std::shared_ptr<KWCommentInputBar> composer_;
  std::shared_ptr<platform::ui::View> rest_;
  std::shared_ptr<platform::ui::Control> fakeBox_;
  std::shared_ptr<platform::ui::ImageView> msgInputIcon_;
  std::shared_ptr<platform::ui::Label> fakePlaceholder_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<KWCommentToggleButton> commentButton_;
  std::shared_ptr<platform::ui::Button> favoriteButton_;
  std::shared_ptr<platform::ui::Button> shareButton_;
  std::shared_ptr<platform::ui::Image> imgFavorite_;
  std::shared_ptr<platform::ui::Image> imgNotFavorite_;
  platform::Lifetime lifetime_;
  std::unique_ptr<platform::Lifetime> objectLifetime_;
};

}  // namespace tolvan
