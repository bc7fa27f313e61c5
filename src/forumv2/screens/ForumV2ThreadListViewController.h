#pragma once
// The screen of one Forum V2 thread list (a forum tab, the favourites): the
// table its datasource fills, two floating round buttons at the bottom right
// (write a thread, write a poll), a back-to-top pill and a loading view. The
// list starts loading when the screen is made; a forum's list (not a search,
// a user's or the favourites) loads again when the user publishes a thread,
// so the new thread shows at once, once. A write button asks for the
// user's status in the forum first (banned: an alert; no poll permission: an
// alert) and ignores further taps while that request runs, so one tap opens
// one editor.

#include <memory>
#include <string>

#include "forum/screens/KWForumScrollToTopButton.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWForumNavigation;
class KWWebLoadingView;

// Opens a listed thread through the forum's navigation (its page).
void forumV2OpenThread(const KWScreenContext& context, const ForumV2Thread& thread);
// Starts or stops a list screen's loading view as its datasource asks.
void forumV2ShowLoading(KWWebLoadingView* view, ForumV2Loading loading);

class ForumV2ThreadListViewController : public KWViewController, public ForumV2ThreadListDelegate {
 public:
  static constexpr double kButtonSize = 70;
  static constexpr const char* kCreateThreadButtonID = "ForumV2ThreadList.createThread";
  static constexpr const char* kCreateVoteButtonID = "ForumV2ThreadList.createVote";
  static constexpr const char* kScrollToTopButtonID = "ForumV2ThreadList.scrollToTop";

  static std::shared_ptr<ForumV2ThreadListViewController> create(
      KWScreenContext context, std::shared_ptr<ForumV2ThreadListLogic> logic, bool showNavBar);
  ForumV2ThreadListViewController(KWScreenContext context, std::shared_ptr<ForumV2ThreadListLogic> logic,
                                  bool showNavBar);
  ~ForumV2ThreadListViewController() override;
  std::string className() const override { return "ForumV2ThreadListViewController"; }

  bool showNavigationBar() const override { return showNavBar_; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void setHideCreateThread(bool hide);
  bool hideCreateThread() const { return hideCreateThread_; }
  void didTapCreate();
  void didTapCreateVote();
  void didTapScrollToTop();
  bool isCheckingStatus() const { return checkingStatus_; }

  void didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread& thread) override;
  void setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) override;
  void setScrollToTopVisible(ForumV2ThreadListDatasource&, bool visible) override;

  const std::shared_ptr<ForumV2ThreadListLogic>& logic() const { return logic_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ForumV2ThreadListDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<platform::ui::Button>& createThreadBtn() const { return createThreadBtn_; }
  const std::shared_ptr<platform::ui::Button>& createVoteBtn() const { return createVoteBtn_; }
  const std::shared_ptr<KWForumScrollToTopButton>& scrollToTop() const { return scrollToTop_; }

 private:
  void checkUserStatus(bool vote);
  void showAlert(const std::string& message);

  KWScreenContext context_;
  std::shared_ptr<ForumV2ThreadListLogic> logic_;
  bool showNavBar_;
  bool hideCreateThread_ = false;
  bool checkingStatus_ = false;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<ForumV2ThreadListDatasource> datasource_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  std::shared_ptr<platform::ui::Button> createThreadBtn_;
  std::shared_ptr<platform::ui::Button> createVoteBtn_;
  std::shared_ptr<KWForumScrollToTopButton> scrollToTop_;
  platform::Subscription createTap_;
  platform::Subscription voteTap_;
  platform::Subscription topTap_;
  platform::Subscription status_;
  platform::Subscription published_;
};

}  // namespace tolvan
