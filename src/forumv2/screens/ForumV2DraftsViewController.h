#pragma once
// The drafts list as a screen: the drafts page of the my-threads screen
// (no bar of its own, all drafts, normal and selection modes), or the
// editor's draft picker (its own bar with a back button, the drafts of
// one kind; the first draft picked is handed back). Its title is "Drafts".

#include <memory>
#include <string>
#include <vector>

#include "forumv2/screens/ForumV2DraftsDatasource.h"
#include "hub/KWScreenContext.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}  // namespace platform::ui

namespace tolvan {

class ForumV2Opts;
class KWThemedNavigationBar;

class ForumV2DraftsViewController : public KWViewController {
 public:
  static std::shared_ptr<ForumV2DraftsViewController> create(KWScreenContext context,
                                                             std::shared_ptr<ForumV2Opts> opts,
                                                             bool showNavBar = false);
  ForumV2DraftsViewController(KWScreenContext context, std::shared_ptr<ForumV2Opts> opts, bool showNavBar);
  std::string className() const override { return "ForumV2DraftsViewController"; }
  // The navigation controller's bar stays hidden; the screen has its own.
  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  ForumV2DraftVCContentType contentType() const { return contentType_; }
  void setContentType(ForumV2DraftVCContentType type);
  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  std::vector<ForumV2Draft> selectedDrafts() const { return datasource()->selectedDrafts(); }
  void removeSelectedDrafts() { datasource()->removeSelectedDrafts(); }
  rx::HotSignal<ForumV2Draft, rx::NoError> didSelectDraft() const { return datasource()->didSelectDraft(); }

  const std::shared_ptr<KWThemedNavigationBar>& navBar() const;
  const std::shared_ptr<platform::ui::TableView>& tableView() const;
  // Made on first use, which starts loading the drafts.
  const std::shared_ptr<ForumV2DraftsDatasource>& datasource() const;

 private:
  KWScreenContext context_;
  std::shared_ptr<ForumV2Opts> opts_;
  bool showNavBar_;
  ForumV2DraftVCContentType contentType_ = ForumV2DraftVCContentType::all;
  uint32_t mode_ = 0;
  mutable std::shared_ptr<KWThemedNavigationBar> navBar_;
  mutable std::shared_ptr<platform::ui::TableView> tableView_;
  mutable std::shared_ptr<ForumV2DraftsDatasource> datasource_;
};

}  // namespace tolvan
