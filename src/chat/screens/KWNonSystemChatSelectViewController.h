#pragma once
// The chat picker: the user's buddy, discussion and clan chats, newest first,
// under a "new chat" row, with a search bar over them. Each choice is sent on
// onChatSelect (again when the user comes back and chooses again); the stream
// completes when the screen goes. The screen sends nothing itself: its
// subscriber decides what to do with the chat (see KWChatForwarder).

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "chat/screens/KWChatScreenPorts.h"
#include "chat/screens/KWForwardNonSystemChatSearchDatastore.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/TableView.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWUserVM;

class KWChatVM;
class KWThemedSearchBar;

class KWNonSystemChatSelectViewController : public KWViewController,
                                            private KWChatScreenPorts,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  static constexpr const char* kListTableID = "chatSelect.list";
  static constexpr const char* kSearchTableID = "chatSelect.search";
  static constexpr const char* kNewChatRowID = "chatSelect.newChat";
  static constexpr double kRowHeight = 54;

  // The chat's ports come from the context's hub (KWChatScreenPorts).
  explicit KWNonSystemChatSelectViewController(KWScreenContext context);
  const KWScreenContext& context() const { return context_; }
  ~KWNonSystemChatSelectViewController() override;
  std::string className() const override { return "KWNonSystemChatSelectViewController"; }

  rx::Signal<ChatPtr> onChatSelect() const { return onChatSelect_.signal(); }
  const std::vector<ChatPtr>& latestNonSystemChatVMArr() const { return latestNonSystemChatVMArr_; }
  const std::unordered_set<uint64_t>& userForUpdate() const { return userForUpdate_; }
  const std::unordered_set<uint64_t>& discussionForUpdate() const { return discussionForUpdate_; }
  const std::vector<ChatPtr>& searchResults() const { return searchResults_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::TableView>& searchTableView() const { return searchTableView_; }
  // The row's title as the list shows it.
  std::string titleForChat(const KWChatVM& chat) const;
  // The buddy of a one-to-one chat, else null.
  std::shared_ptr<KWUserVM> buddyOf(const KWChatVM& chat) const;

  void fetchData();
  void refresh();
  void fetchAndRefresh();
  void setSearchString(const std::string& text);

  // --- choices ----------------------------------------------------------------------
  void didSelectChat(const ChatPtr& chat);
  void didTapRow(const ChatPtr& chat);
  // The "new chat" row: without a contact picker in this app yet, nothing to pick.
  void didTapNewDiscussionOrPrivateChat();
  // The contacts picked for a new chat: the private chat for one, a new
  // discussion for several; an empty list does nothing. A failure shows the
  // error HUD and sends nothing.
  void contactSelectDidTapDone(const std::set<uint64_t>& userIDs);
  void forwardToDiscussion(uint64_t discussionID);
  void forwardToClan(uint64_t clanID);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // --- tables ---------------------------------------------------------------------
  int64_t numberOfSections(platform::ui::TableView& table) override;
  int64_t numberOfRows(platform::ui::TableView& table, int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& ip) override;
  double heightForRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
  double heightForHeader(platform::ui::TableView& table, int64_t section) override;
  std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& table, int64_t section) override;
  void didSelectRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

 protected:
  void searchBarTextDidChange(const std::string& text) override;
  void searchBarDidCancelBlock() override;

 private:
  KWScreenContext context_;
  void subscribeToChanges();
  void reloadTables();

  rx::Subject<ChatPtr> onChatSelect_;
  std::vector<ChatPtr> latestNonSystemChatVMArr_;
  std::unordered_set<uint64_t> userForUpdate_;
  std::unordered_set<uint64_t> discussionForUpdate_;
  KWForwardNonSystemChatSearchDatastore search_;
  std::string searchText_;
  std::vector<ChatPtr> searchResults_;
  std::shared_ptr<KWThemedSearchBar> searchBar_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::TableView> searchTableView_;
  std::vector<platform::Subscription> subscriptions_;
  platform::Subscription creating_;
};

}  // namespace tolvan
