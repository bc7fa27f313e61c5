#pragma once
// The Chats screen: the chat list in a table with the search bar hidden
// above its first row (pulled into view, it stays; scrolled away, it goes),
// the chat search while the bar is edited, the empty view while there is no
// chat, and the add button's menu: a new chat, adding buddies, the QR code
// scanner and marking every chat read. A tap on a chat opens it through the
// UI manager.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/chats/KWChatDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWBarButtonItem;
class KWClientStream;
class KWChatSearchDatasource;
class KWChatsEmptyView;
class KWChatsTableView;
class KWPopoverController;
class KWThemedSearchBar;

class KWChatsViewController : public KWViewController, public KWChatDatasourceDelegate {
 public:
  static constexpr double kSearchBarHeight = 44;
  static constexpr double kRevealDuration = 0.2;
  static constexpr double kMenuWidth = 200;
  static constexpr double kMenuRightMargin = 10;
  static constexpr double kMenuArrowFromRight = 20;
  static constexpr const char* kListTableID = "chats.list";
  static constexpr const char* kSearchTableID = "chats.search";
  static constexpr const char* kAddButtonID = "chats.add";

  // Made (themed) with its list and search read at once, over the hub's
  // chat list ports (read from its context).
  static std::shared_ptr<KWChatsViewController> create(KWScreenContext context);
  explicit KWChatsViewController(KWScreenContext context);
  ~KWChatsViewController() override;
  std::string className() const override { return "KWChatsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "chats"; }

  void commitInit();
  void refresh();
  void updateTableViewFrames();
  // The tab bar's re-tap of the selected tab.
  void didDoubleTap();

  // --- the add menu ---
  void didTapPlusButton();
  void didTapNewDiscussionOrPrivateChatButton();
  void navigateToNewChat();
  void didTapAddBuddy();
  void didTapScanQRCode();
  void didTapClearChats();
  // The contact picker's Done with the users picked.
  void contactSelectDidTapDone(platform::ui::ViewController& picker, const std::vector<uint64_t>& userIDs);

  // --- KWChatDatasourceDelegate ---
  void chatDatasourceDidSelectChat(const std::shared_ptr<KWChatVM>& chat) override;
  void chatDatasourceDidScroll(RZElementsDatasource& datasource) override;
  void chatDatasourceDidRefresh(RZElementsDatasource& datasource) override;
  void chatDatasourceDidUpdateChat(const std::shared_ptr<KWChatVM>& chat) override;

  // --- search hooks ---
  void initSearchDatasource();
  void searchBarTextDidBeginEditingBlock() override;
  void searchBarTextDidBeginEditingAnimationBlock() override;
  void searchBarTextDidChange(const std::string& text) override;
  bool searchTableViewTapCancelShouldCancel() override;
  void searchBarDidCancelBlock() override;
  void searchBarDidEndEditingAnimationBlock() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // --- parts, for the container and tests ---
  const std::shared_ptr<KWChatDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWChatSearchDatasource>& searchDatasource() const { return searchDatasource_; }
  const std::shared_ptr<KWChatsEmptyView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<KWChatsTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWThemedSearchBar>& searchBar() const { return searchBar_; }
  double topInsetForSearch() const { return topInsetForSearch_; }
  const std::shared_ptr<KWPopoverController>& popover() const { return popover_; }
  const std::shared_ptr<KWBarButtonItem>& addButton() const { return addButton_; }

  // The screen's context, whose chat list ports the list, the search and their rows read.
  const KWScreenContext& listContext() const { return listContext_; }

 private:
  KWScreenContext listContext_;
  std::shared_ptr<RZElementsDatasource> makeMenuDatasource();

  std::shared_ptr<KWChatDatasource> datasource_;
  std::shared_ptr<KWChatSearchDatasource> searchDatasource_;
  std::shared_ptr<KWChatsEmptyView> emptyView_;
  std::shared_ptr<KWChatsTableView> tableView_;
  std::shared_ptr<KWChatsTableView> searchTableView_;
  std::shared_ptr<KWThemedSearchBar> searchBar_;
  std::shared_ptr<KWBarButtonItem> addButton_;
  double topInsetForSearch_ = 0;
  std::shared_ptr<KWPopoverController> popover_;
  std::shared_ptr<RZElementsDatasource> moreOptionDatasource_;
  std::vector<platform::Subscription> subscriptions_;
  platform::Subscription creating_;
};

}  // namespace tolvan
