#pragma once
// The signed-in user's threads of one forum: under its own bar it pages
// between the posted threads and the drafts. The bar's right button
// switches both pages between normal and selection mode; in selection mode
// a delete bar slides up from below (0.3 s) and the pages end on it, and one
// delete removes the ticked threads and drafts of both pages. In normal mode
// a tapped draft opens the thread editor filled from it; the first thread it
// sends pops the editor and opens that thread's page.
//
// A delete runs the forum's thread deletions and the drafts' deletions (the
// device's and the forum's) side by side and waits for both to end. Both
// done: the ticked rows leave both pages and the screen returns to normal
// mode. Either failed: the error HUD, the screen stays in selection mode,
// and both pages reload from the forum and the device, so what a half that
// did succeed removed is gone from the screen too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forumv2/ForumV2Drafts.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "ui/views/KWSegmentedViewController.h"

namespace tolvan {

class ForumV2DraftsViewController;
class ForumV2MyPostedThreadsViewController;
class KWMyThreadsNavBar;

class ForumV2MyThreadsViewController : public KWSegmentedViewController {
 public:
  static constexpr const char* kDeleteButtonID = "ForumV2MyThreads.delete";
  static constexpr double kDeleteBarPadding = 16;

  static std::shared_ptr<ForumV2MyThreadsViewController> create(KWScreenContext context, ForumV2Opts opts);
  ForumV2MyThreadsViewController(KWScreenContext context, ForumV2Opts opts);
  ~ForumV2MyThreadsViewController() override;
  std::string className() const override { return "ForumV2MyThreadsViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  void deleteSelectedThreads();
  bool isDeleting() const { return deleting_; }
  void openDraft(const ForumV2Draft& draft);
  void layoutContent();
  // The selection bar's height: the action button's and 16 points above and below.
  static double deleteBarHeight();

  const ForumV2Opts& forumOpts() const { return forumOpts_; }
  const std::shared_ptr<ForumV2MyPostedThreadsViewController>& postedVC() const { return postedVC_; }
  const std::shared_ptr<ForumV2DraftsViewController>& draftsVC() const { return draftsVC_; }
  const std::shared_ptr<KWMyThreadsNavBar>& navBar();
  const std::shared_ptr<platform::ui::Button>& deleteBtn();
  const std::shared_ptr<platform::ui::View>& deleteBtnCntr();
  const std::shared_ptr<platform::ui::View>& deleteBtnCntrDivider();

 private:
  void bindControls();
  void deleteEnded();

  KWScreenContext context_;
  ForumV2Opts forumOpts_;
  uint32_t mode_ = 0;
  std::shared_ptr<ForumV2MyPostedThreadsViewController> postedVC_;
  std::shared_ptr<ForumV2DraftsViewController> draftsVC_;
  std::shared_ptr<KWMyThreadsNavBar> navBar_;
  std::shared_ptr<platform::ui::Button> deleteBtn_;
  std::shared_ptr<platform::ui::View> deleteBtnCntr_;
  std::shared_ptr<platform::ui::View> deleteBtnCntrDivider_;
  platform::Subscription backTap_;
  platform::Subscription rightTap_;
  platform::Subscription deleteTap_;
  platform::Subscription drafts_;
  platform::Subscription editorSent_;
  // The delete under way: its two halves and how each ended.
  bool deleting_ = false;
  int halvesRunning_ = 0;
  std::optional<platform::Error> deleteError_;
  platform::Subscription deleteThreads_;
  platform::Subscription deleteDrafts_;
  platform::Subscription draftsReload_;
};

}  // namespace tolvan
