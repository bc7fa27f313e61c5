#pragma once
// The head of a thread's comment list: the title in large bold type, its
// creation time and comment count, and below a hairline the author's
// avatar, name and follower count with a follow button. The element holds
// the data and measures the row (once per width); the cell draws it.
//
// A follow tap shows the new state at once and asks the element's delegate
// to carry it out; a guest's tap opens the login instead. A delegate whose
// request fails calls `followDidFail`, which puts the row back as the
// thread has it and tells the delegate (the row never keeps a state the
// service refused).

#include <cstdint>
#include <memory>
#include <optional>

#include "forum/KWForumThread.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumNavigation;
class KWScreenContext;
class KWForumThreadSummaryElement;
class KWForumThreadSummaryElementCell;
class KWForumUserFollowBtn;

class KWForumThreadSummaryElementCellDelegate {
 public:
  virtual ~KWForumThreadSummaryElementCellDelegate() = default;
  virtual void forumThreadSummaryElementCellRequireShowLoading(KWForumThreadSummaryElementCell&) = 0;
  virtual void forumThreadSummaryElementCellRequireHideLoading(KWForumThreadSummaryElementCell&) = 0;
  virtual void forumThreadSummaryElementCellDidTapFollow(KWForumThreadSummaryElementCell&) = 0;
};

class KWForumThreadSummaryElementDelegate {
 public:
  virtual ~KWForumThreadSummaryElementDelegate() = default;
  virtual void forumThreadSummaryElementRequireShowLoading(KWForumThreadSummaryElement&) = 0;
  virtual void forumThreadSummaryElementRequireHideLoading(KWForumThreadSummaryElement&) = 0;
  virtual void forumThreadSummaryDidTapFollow(KWForumThreadSummaryElement&) = 0;
  // The follow the delegate carried out failed; the row shows the thread's state again.
  virtual void forumThreadSummaryFollowDidFail(KWForumThreadSummaryElement&) {}
};

class KWForumThreadSummaryElementCell : public RZElementCell {
 public:
  static constexpr const char* kFollowButtonID = "KWForumThreadSummary.follow";

  KWForumThreadSummaryElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~KWForumThreadSummaryElementCell() override;
  std::string className() const override { return "KWForumThreadSummaryElementCell"; }
  // The row's height at a width for a thread (the comment count does not change it).
  static double heightForWidth(const KWScreenContext& context, const KWForumThread& thread, double width);

  void setDelegate(std::weak_ptr<KWForumThreadSummaryElementCellDelegate> d) { delegate_ = std::move(d); }
  void setNavigation(std::weak_ptr<KWForumNavigation> n) { navigation_ = std::move(n); }
  void updateWithForumThread(const KWForumThread& thread);
  void setCommentCount(uint64_t count);
  void didTapFollow();
  void didTapAvatar();
  void configureTheme() override;
  void layoutSubviews() override;

  const std::optional<KWForumThread>& thread() const { return thread_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::Label& lblCreateTime() const { return *lblCreateTime_; }
  platform::ui::Label& lblCommentCount() const { return *lblCommentCount_; }
  platform::ui::Label& lblUsername() const { return *lblUsername_; }
  platform::ui::Label& lblFollowCount() const { return *lblFollowCount_; }
  KWForumUserFollowBtn& btnFollow() const { return *btnFollow_; }

 private:
  void addRecognisers();

  std::weak_ptr<KWForumThreadSummaryElementCellDelegate> delegate_;
  std::weak_ptr<KWForumNavigation> navigation_;
  std::optional<KWForumThread> thread_;
  uint64_t commentCount_ = 0;
  bool recognisers_ = false;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::Label> lblCreatedOn_;
  std::shared_ptr<platform::ui::Label> lblCreateTime_;
  std::shared_ptr<platform::ui::View> timeCommentSeparator_;
  std::shared_ptr<platform::ui::Label> lblCommentCount_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::View> userDetailContainer_;
  std::shared_ptr<platform::ui::Label> lblUsername_;
  std::shared_ptr<platform::ui::Label> lblFollowCount_;
  std::shared_ptr<platform::ui::Label> lblFollow_;
  std::shared_ptr<KWForumUserFollowBtn> btnFollow_;
  std::shared_ptr<platform::ui::View> gapDivider_;
  std::shared_ptr<platform::ui::View> gap_;
};

class KWForumThreadSummaryElement : public RZElement,
                                    public RZElementDynamicHeight,
                                    public KWForumThreadSummaryElementCellDelegate {
 public:
  KWForumThreadSummaryElement(KWForumThread thread,
                              std::weak_ptr<KWForumThreadSummaryElementDelegate> delegate,
                              std::weak_ptr<KWForumNavigation> navigation = {});
  std::string className() const override { return "KWForumThreadSummaryElement"; }

  const KWForumThread& thread() const { return thread_; }
  uint64_t commentCount() const { return commentCount_; }
  void setCommentCount(uint64_t count) { commentCount_ = count; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }
  void followDidFail();

  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  void forumThreadSummaryElementCellRequireShowLoading(KWForumThreadSummaryElementCell&) override;
  void forumThreadSummaryElementCellRequireHideLoading(KWForumThreadSummaryElementCell&) override;
  void forumThreadSummaryElementCellDidTapFollow(KWForumThreadSummaryElementCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override;

 private:
  KWForumThread thread_;
  uint64_t commentCount_ = 0;
  platform::ui::Size cachedSize_{};
  std::weak_ptr<KWForumThreadSummaryElementDelegate> delegate_;
  std::weak_ptr<KWForumNavigation> navigation_;
  std::weak_ptr<KWForumThreadSummaryElementCell> shownCell_;
};

}  // namespace tolvan
