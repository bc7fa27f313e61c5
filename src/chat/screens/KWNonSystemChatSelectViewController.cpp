/*
 * Lists the chats a user can pick, filters them by a search text and sends the chosen chat through
 * onChatSelect_. fetchData() merges, filters and sorts the chats and hands them to the search;
 * refresh() filters with the current text and reloads both tables, so changes to the store and to
 * the text end in the same place. One object serves both tables as data source and delegate and
 * tells them apart by address. Choosing a row sends an existing chat at once, while the methods
 * that take ids first get or create the chat and send it when it arrives.
 */
#include "chat/screens/KWNonSystemChatSelectViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatPickerChats.h"
#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWUserAvatar.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::View;

// Given to new cells and used to dequeue them; the two must match or no cell would be reused.
constexpr const char* kCellID = "KWForwardChatElementCell";
constexpr double kHeaderHeight = 28;

// One row of the picker: an avatar (or the new-chat icon) and a name centred
// vertically, with a hairline at the bottom.
class KWForwardChatElementCell : public TableViewCell {
 public:
  KWForwardChatElementCell() : TableViewCell(platform::ui::TableViewCellStyle::Default, kCellID) {
    avatar_ = KWAvatarView::create(Rect{});
    icon_ = std::make_shared<platform::ui::ImageView>();
    name_ = std::make_shared<platform::ui::Label>();
    name_->setFont(KWTheme::fontOfSize(15));
    line_ = std::make_shared<View>();
    contentView().addSubview(avatar_);
    contentView().addSubview(icon_);
    contentView().addSubview(name_);
    contentView().addSubview(line_);
  }
  void showChat(const KWChatVM& chat, const std::string& title, std::shared_ptr<KWUserVM> user) {
    // Both visibility flags are set in each show method, because a reused cell may last have shown
    // the other kind of row.
    icon_->setHidden(true);
    avatar_->setHidden(false);
    switch (chat.chatID().chatType()) {
      case KWChatVM::kTypeBuddy:
        // The user may be unknown; the avatar then falls back to the general user type.
        if (user) {
          avatar_->setUser(std::make_shared<KWUserAvatar>(user));
        } else {
          avatar_->setType(KWAvatarView::User);
        }
        break;
      case KWChatVM::kTypeDiscussion:
        avatar_->setType(KWAvatarView::Discussion);
        break;
      // Covers clan chats, the one other type that fetchData() lets through.
      default:
        avatar_->setType(KWAvatarView::Clan);
        break;
    }
    avatar_->setShouldNavigateToProfile(false);
    setText(title);
    setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
  }
  void showNewChat() {
    avatar_->setHidden(true);
    icon_->setHidden(false);
    icon_->setImage(platform::ui::ImageAssets::shared().named("chat_nav_ic_newchat01"));
    // The phrase is looked up each time the row is filled, so a table reload picks up the current
    // one.
    setText(kwPhraseOf(this, "ky_title_groups"));
    setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
  }
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    const Rect b = contentView().bounds();
    // In a row 320 wide and 56 high the avatar sits at y 10 and ends at x 51, the name starts at
    // 61 and is 244 wide, leaving 15 at the right. The max calls keep widths from going negative
    // while the cell is still narrow.
    avatar_->setFrame({15, (b.height() - 36) / 2, 36, 36});
    icon_->setFrame({15, (b.height() - 36) / 2, 36, 36});
    const double nameH = name_->sizeThatFits({std::max(0.0, b.width() - 76), 0}).height;
    name_->setFrame({61, (b.height() - nameH) / 2, std::max(0.0, b.width() - 76), nameH});
    line_->setFrame({61, b.height() - KWTheme::pixel(), std::max(0.0, b.width() - 61), KWTheme::pixel()});
    // Colours are read at layout time, and setText() asks for a layout, so refilling a cell is
    // enough to give it the current theme.
    const auto& common = *kwAppThemeOf(this)->common();
    name_->setTextColor(common.primaryTextColor());
    line_->setBackgroundColor(common.buttonPanelSeparatorColor());
  }

 private:
  void setText(const std::string& text) {
    name_->setText(text);
    setAccessibilityLabel(text);
    setNeedsLayout();
  }
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> name_;
  std::shared_ptr<View> line_;
};

}  // namespace

// Null for chats that are not with a single user, and also when that user is not found; showChat()
// accepts both.
std::shared_ptr<KWUserVM> KWNonSystemChatSelectViewController::buddyOf(const KWChatVM& chat) const {
  return chat.chatID().chatType() == KWChatVM::kTypeBuddy ? kwListUser(listContext_, chat.chatID().chatID())
                                                          : nullptr;
}

std::string KWNonSystemChatSelectViewController::titleForChat(const KWChatVM& chat) const {
  const uint64_t id = chat.chatID().chatID();
  // A name comes from the port that matches the chat type. A missing port or record leaves the
  // switch and falls through to the id.
  switch (chat.chatID().chatType()) {
    case KWChatVM::kTypeBuddy:
      if (auto user = kwListUser(listContext_, id)) return user->displayName();
      break;
    case KWChatVM::kTypeDiscussion:
      if (discussions()) {
        if (auto d = discussions()->discussion(id)) return d->shownName;
      }
      break;
    default:
      if (clans()) {
        if (auto c = clans()->clan(id)) return c->shownName;
      }
      break;
  }
  // The last resort is the bare number, so chat id 42 is titled "42" and a row is not left blank
  // for want of a record.
  return std::to_string(id);
}

// The base is built before the parameter is moved from, and search_ takes the member context_
// rather than the emptied parameter. This needs context_ to be declared before search_, as members
// are built in declaration order.
KWNonSystemChatSelectViewController::KWNonSystemChatSelectViewController(KWScreenContext context)
    : KWChatScreenPorts(context), context_(std::move(context)), search_(context_) {}

KWNonSystemChatSelectViewController::~KWNonSystemChatSelectViewController() {
  // Tells subscribers that no choice will come any more, including when the screen goes away
  // without one.
  onChatSelect_.sendCompleted();
}

// Rebuilds the list from the port; without a port the list becomes empty. It touches no table, so
// a caller must follow it with refresh().
void KWNonSystemChatSelectViewController::fetchData() {
  std::vector<ChatPtr> chats;
  if (pickerChats()) chats = pickerChats()->nonSystemChats();
  if (pickerChats()) {
    auto clans = pickerChats()->clanChats();
    chats.insert(chats.end(), clans.begin(), clans.end());
  }
  std::erase_if(chats, [](const ChatPtr& c) {
    // Null entries must go first: the sort and the loops below dereference each pointer without a
    // check.
    if (!c) return true;
    const uint32_t type = c->chatID().chatType();
    return type != KWChatVM::kTypeBuddy && type != KWChatVM::kTypeDiscussion && type != KWChatVM::kTypeClan;
  });
  // Clan chats are mixed in by their latest message, not appended.
  std::stable_sort(chats.begin(), chats.end(), [](const ChatPtr& a, const ChatPtr& b) {
    // Newest first. A chat without a message time counts as the clock's epoch and so sinks below
    // dated ones; the stable sort keeps chats with equal times in their fetched order.
    return a->latestMessageTime().value_or(platform::WallTime{}) >
           b->latestMessageTime().value_or(platform::WallTime{});
  });
  latestNonSystemChatVMArr_ = std::move(chats);
  // The id sets are rebuilt with the list, so that updates for chats no longer listed do not cause
  // a reload.
  userForUpdate_.clear();
  discussionForUpdate_.clear();
  for (const auto& chat : latestNonSystemChatVMArr_) {
    const uint64_t id = chat->chatID().chatID();
    if (chat->chatID().chatType() == KWChatVM::kTypeBuddy) userForUpdate_.insert(id);
    if (chat->chatID().chatType() == KWChatVM::kTypeDiscussion) discussionForUpdate_.insert(id);
  }
  // The search must get the new list before refresh() filters, or the results would come from the
  // old one.
  search_.setChatStore(latestNonSystemChatVMArr_);
}

void KWNonSystemChatSelectViewController::refresh() {
  // Filters again with the stored text, so an open search keeps its query when the chat list
  // changes underneath it.
  searchResults_ = search_.filter(searchText_);
  reloadTables();
}

void KWNonSystemChatSelectViewController::fetchAndRefresh() {
  fetchData();
  refresh();
}

void KWNonSystemChatSelectViewController::reloadTables() {
  // The tables do not exist before viewDidLoad(), yet the search text may be set earlier; it is
  // then kept for the first refresh.
  if (tableView_) tableView_->reloadData();
  if (searchTableView_) searchTableView_->reloadData();
}

void KWNonSystemChatSelectViewController::setSearchString(const std::string& text) {
  searchText_ = text;
  refresh();
}

void KWNonSystemChatSelectViewController::searchBarTextDidChange(const std::string& text) {
  setSearchString(text);
}

void KWNonSystemChatSelectViewController::searchBarDidCancelBlock() {
  // Cancelling goes through the same path as typing, so the stored text is cleared too and a later
  // list change does not bring the old query back.
  setSearchString("");
}

void KWNonSystemChatSelectViewController::didSelectChat(const ChatPtr& chat) {
  // A null chat is dropped, so subscribers receive only real ones.
  if (chat) onChatSelect_.sendNext(chat);
}

void KWNonSystemChatSelectViewController::didTapRow(const ChatPtr& chat) {
  if (chat) onChatSelect_.sendNext(chat);
}

void KWNonSystemChatSelectViewController::didTapNewDiscussionOrPrivateChat() {
  // The contact picker belongs to the contacts screens, which this app does
  // not have yet; contactSelectDidTapDone is what its Done leads to.
}

void KWNonSystemChatSelectViewController::contactSelectDidTapDone(const std::set<uint64_t>& userIDs) {
  // Nobody chosen means nothing to create; returning here avoids a loading HUD that no answer
  // would remove.
  if (userIDs.empty()) return;
  auto chats = pickerChats();
  hudShowLoadingInView(*view());
  // The request's callbacks hold the screen weakly, as the screen itself keeps their subscription
  // in creating_.
  auto weak = platform::weakSelf(this);
  auto fail = [weak](const platform::Error&) {
    auto self = weak.lock();
    if (!self) return;
    hudHideInView(*self->view());
    hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "ky_hud_fail_to_create_chat"));
  };
  // Uses the same failure path as a failed request, so the loading HUD just shown is replaced by
  // the error.
  if (!chats) {
    fail(platform::Error());
    return;
  }
  // The subscription is kept in creating_, which forwardToDiscussion() and forwardToClan() also
  // use, so a new request takes the place of the earlier one.
  creating_ = chats->getOrCreateChatVMWithUserIDSet(userIDs).subscribe(
      [weak](const ChatPtr& chat) {
        auto self = weak.lock();
        if (!self) return;
        // The HUD goes before the null check, so an empty answer ends the loading state as well.
        hudHideInView(*self->view());
        if (chat) self->onChatSelect_.sendNext(chat);
      },
      fail);
}

// Takes a discussion id rather than a chat: the port finds the chat or makes it, and the choice is
// sent as if its row had been tapped. Without a port nothing happens.
void KWNonSystemChatSelectViewController::forwardToDiscussion(uint64_t discussionID) {
  auto chats = pickerChats();
  if (!chats) return;
  auto weak = platform::weakSelf(this);
  creating_ = chats->getOrCreateChatWithChatID(KWChatObjectID(discussionID, KWChatVM::kTypeDiscussion))
                  .subscribe([weak](const ChatPtr& chat) {
                    if (auto self = weak.lock(); self && chat) self->onChatSelect_.sendNext(chat);
                  });
}

void KWNonSystemChatSelectViewController::forwardToClan(uint64_t clanID) {
  auto chats = pickerChats();
  if (!chats) return;
  auto weak = platform::weakSelf(this);
  // The type is part of the chat's identity, so the same number as a clan id and as a discussion
  // id names two different chats.
  creating_ = chats->getOrCreateChatWithChatID(KWChatObjectID(clanID, KWChatVM::kTypeClan))
                  .subscribe([weak](const ChatPtr& chat) {
                    if (auto self = weak.lock(); self && chat) self->onChatSelect_.sendNext(chat);
                  });
}

// Adds to subscriptions_ without clearing it, so it should run once per screen; a second call
// would make each change refresh twice. Each port is optional, and a missing one just means its
// changes are not followed.
void KWNonSystemChatSelectViewController::subscribeToChanges() {
  auto weak = platform::weakSelf(this);
  if (pickerChats()) {
    // A change of the list can add, drop or reorder chats, so it is fetched again in full.
    subscriptions_.push_back(pickerChats()->observeChatList([weak] {
      if (auto self = weak.lock()) self->fetchAndRefresh();
    }));
  }
  if (pickerChats()) {
    subscriptions_.push_back(pickerChats()->observeUpdatedUsers([weak](const std::vector<uint64_t>& ids) {
      auto self = weak.lock();
      if (!self || self->userForUpdate_.empty()) return;
      // Only users with a listed chat matter. With 9 in the set, an update of 7 and 9 refreshes,
      // while one of 7 alone does not.
      if (std::any_of(ids.begin(), ids.end(),
                      [&](uint64_t id) { return self->userForUpdate_.count(id) != 0; })) {
        // The order of chats is unaffected by a user's update, so nothing is fetched; the search
        // records are rebuilt before refresh() filters by them.
        self->search_.reloadRecords();
        self->refresh();
      }
    }));
  }
  if (discussions()) {
    subscriptions_.push_back(
        discussions()->observeUpdatedDiscussions([weak](const std::vector<uint64_t>& ids) {
          auto self = weak.lock();
          if (!self) return;
          // Discussions follow the same rule as users, checked against their own id set because
          // the two kinds of id may overlap.
          if (std::any_of(ids.begin(), ids.end(),
                          [&](uint64_t id) { return self->discussionForUpdate_.count(id) != 0; })) {
            self->search_.reloadRecords();
            self->refresh();
          }
        }));
  }
}

void KWNonSystemChatSelectViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // A title the caller set stays.
  if (title().empty()) setTitle(kwPhraseOf(context_, "ky_title_forward_to"));
  // Both tables call back into this object, so it must already be owned by a shared_ptr when the
  // view loads.
  auto self = platform::sharedSelf(this);
  const double width = view()->bounds().width();
  searchBar_ = KWThemedSearchBar::create({0, 0, width, 44});
  searchBar_->setPlaceholder(kwPhraseOf(context_, "ky_label_search"));
  view()->addSubview(searchBar_);
  setSearchBarGeneric(searchBar_);

  searchTableView_ = std::make_shared<TableView>(platform::ui::TableViewStyle::Plain);
  searchTableView_->setAccessibilityIdentifier(kSearchTableID);
  searchTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  searchTableView_->setDataSource(self);
  searchTableView_->setDelegate(self);
  // This table is not added to the view here; it is handed over together with the search bar for
  // the search handling to use.
  setSearchTableViewGeneric(searchTableView_);

  tableView_ = std::make_shared<TableView>(platform::ui::TableViewStyle::Plain);
  tableView_->setAccessibilityIdentifier(kListTableID);
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  view()->addSubview(tableView_);
  // The list was added after the search bar and would otherwise lie above it.
  view()->bringSubviewToFront(searchBar_.get());
  // Runs once the tables exist; the fetch that follows gives them their first content.
  subscribeToChanges();
  fetchAndRefresh();
  configureTheme();
}

void KWNonSystemChatSelectViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect b = view()->bounds();
  // Outside state 0 the bar's frame is left as it is, so a layout pass does not move it during a
  // search.
  if (searchState() == 0 && searchBar_) searchBar_->setFrame({0, 0, b.width(), 44});
  // The list starts below the 44-point bar; the height is held at zero when the view is shorter
  // than that.
  if (tableView_) tableView_->setFrame({0, 44, b.width(), std::max(0.0, b.height() - 44)});
}

void KWNonSystemChatSelectViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto& common = *kwAppThemeOf(context_)->common();
  if (tableView_) tableView_->setBackgroundColor(common.bgColor());
  if (searchTableView_) searchTableView_->setBackgroundColor(common.bgColor());
  // Cells and the section header take their colours when filled or made, so a theme change needs a
  // reload to reach them.
  reloadTables();
}

// --- Tables ---------------------------------------------------------------------------

int64_t KWNonSystemChatSelectViewController::numberOfSections(TableView& table) {
  // The search table has no section when nothing matches. The main table has two: the new-chat
  // row, and the chats, which may be empty.
  if (&table == searchTableView_.get()) return searchResults_.empty() ? 0 : 1;
  return 2;
}

int64_t KWNonSystemChatSelectViewController::numberOfRows(TableView& table, int64_t section) {
  if (&table == searchTableView_.get()) return static_cast<int64_t>(searchResults_.size());
  return section == 0 ? 1 : static_cast<int64_t>(latestNonSystemChatVMArr_.size());
}

std::shared_ptr<TableViewCell> KWNonSystemChatSelectViewController::cellForRow(TableView& table,
                                                                               const IndexPath& ip) {
  // One cell class serves both tables; a failed dequeue or an unexpected cell type gives null, and
  // a new cell is made.
  auto cell = std::dynamic_pointer_cast<KWForwardChatElementCell>(table.dequeueReusableCell(kCellID));
  if (!cell) cell = std::make_shared<KWForwardChatElementCell>();
  const auto row = static_cast<size_t>(ip.row);
  if (&table == searchTableView_.get()) {
    // An index past the current results yields a cell that is not filled, instead of reading
    // outside the vector.
    if (row < searchResults_.size())
      cell->showChat(*searchResults_[row], titleForChat(*searchResults_[row]), buddyOf(*searchResults_[row]));
  } else if (ip.section == 0) {
    cell->showNewChat();
    cell->setAccessibilityIdentifier(kNewChatRowID);
  } else if (row < latestNonSystemChatVMArr_.size()) {
    cell->showChat(*latestNonSystemChatVMArr_[row], titleForChat(*latestNonSystemChatVMArr_[row]),
                   buddyOf(*latestNonSystemChatVMArr_[row]));
    // Clears the new-chat identifier that a reused cell may still carry, so that only the new-chat
    // row answers to it.
    cell->setAccessibilityIdentifier("");
  }
  return cell;
}

double KWNonSystemChatSelectViewController::heightForRow(TableView&, const IndexPath&) {
  return kRowHeight;
}

double KWNonSystemChatSelectViewController::heightForHeader(TableView& table, int64_t section) {
  // Matches viewForHeader(): only the chats section of the main table has a header, and the two
  // conditions must change together.
  return &table == tableView_.get() && section == 1 ? kHeaderHeight : 0;
}

std::shared_ptr<View> KWNonSystemChatSelectViewController::viewForHeader(TableView& table, int64_t section) {
  if (&table != tableView_.get() || section != 1) return nullptr;
  const auto& common = *kwAppThemeOf(context_)->common();
  auto header = std::make_shared<View>(Rect{0, 0, table.bounds().width(), kHeaderHeight});
  header->setBackgroundColor(common.bgColor());
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(13));
  label->setTextColor(common.primaryLighterTextColor());
  label->setText(kwPhraseOf(context_, "ky_label_latest_chats"));
  // The label starts at 15, in line with the avatars, and leaves the same margin at the right.
  label->setFrame({15, 0, std::max(0.0, table.bounds().width() - 30), kHeaderHeight});
  header->addSubview(label);
  return header;
}

void KWNonSystemChatSelectViewController::didSelectRow(TableView& table, const IndexPath& ip) {
  // Deselected first, so the row is not left highlighted if the screen stays open after the
  // choice.
  table.deselectRow(ip, false);
  const auto row = static_cast<size_t>(ip.row);
  if (&table == searchTableView_.get()) {
    // The row is checked against the current results, so an index that no longer fits chooses
    // nothing.
    if (row < searchResults_.size()) didTapRow(searchResults_[row]);
  } else if (ip.section == 0) {
    didTapNewDiscussionOrPrivateChat();
  } else if (row < latestNonSystemChatVMArr_.size()) {
    didSelectChat(latestNonSystemChatVMArr_[row]);
  }
}

}  // namespace tolvan
