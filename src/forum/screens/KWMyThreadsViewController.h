#pragma once
// What the signed-in user has written in one forum, in two tabs: posted
// threads and drafts. Its own top bar carries back, the title and a button
// that switches both tabs between list mode and select mode, where a
// delete button slides up from the bottom (0.3 s). Delete removes the
// ticked threads and drafts of both tabs in one call to the forum manager;
// the deleted rows leave through the tabs' logics.
//
// A deletion that fails shows an error HUD and stays in select mode with
// its ticks, so the user sees that nothing was deleted and can try again.

#include <cstdint>
#include <memory>

#include "forum/screens/KWMyThreadsMode.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ports/KWForumOpts.h"
#include "rx/Signal.h"
#include "ui/views/KWSegmentedViewController.h"

namespace platform::ui {
class Button;
}

namespace tolvan {

class KWForumDraftViewController;
class KWForumMyThreadsViewController;
class KWMyThreadsNavBar;

class KWMyThreadsViewController : public KWSegmentedViewController {
 public:
  static constexpr const char* kDeleteButtonID = "KWMyThreads.delete";

  static std::shared_ptr<KWMyThreadsViewController> create(KWScreenContext context, KWForumOpts opts);
  KWMyThreadsViewController(KWScreenContext context, KWForumOpts opts);
  ~KWMyThreadsViewController() override;
  std::string className() const override { return "KWMyThreadsViewController"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void segmentedHeaderViewDidUpdateSelectedIndex(KWSegmentedHeaderView& header, int64_t index) override;

  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  void refreshNavBarState();
  void deleteSelectedThreads();
  void selectAllThreads();
  void layoutMyself();

  const std::shared_ptr<KWForumMyThreadsViewController>& postedVC() const { return postedVC_; }
  const std::shared_ptr<KWForumDraftViewController>& draftsVC() const { return draftsVC_; }
  const std::shared_ptr<KWMyThreadsNavBar>& navBar();
  const std::shared_ptr<platform::ui::View>& deleteBtnCntr() const { return deleteBtnCntr_; }
  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return deleteButton_; }

 private:
  KWScreenContext context_;
  KWForumOpts opts_;
  uint32_t mode_ = KWMyThreadsModeList;
  std::shared_ptr<KWForumMyThreadsViewController> postedVC_;
  std::shared_ptr<KWForumDraftViewController> draftsVC_;
  std::shared_ptr<KWMyThreadsNavBar> navBar_;
  std::shared_ptr<platform::ui::View> deleteBtnCntr_;
  std::shared_ptr<platform::ui::View> deleteBtnCntrDivider_;
  std::shared_ptr<platform::ui::Button> deleteButton_;
  platform::Subscription backTap_;
  platform::Subscription rightTap_;
  platform::Subscription deleteTap_;
  rx::Subscription drafts_;
  rx::Subscription counts_;
  rx::Subscription deletion_;
};

}  // namespace tolvan
