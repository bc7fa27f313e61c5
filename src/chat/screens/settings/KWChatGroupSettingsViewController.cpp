/*
 * Runs the settings screen of a group chat: it resolves the chat to its discussion, builds the
 * rows from it, and sends renames, member changes, muting and leaving through the ports of the
 * screen's context. Discussion changes from the store and from the discussions port update the
 * held discussion and end in updatedDiscussion(), which either redraws the rows or tells the user
 * they are no longer a member. Adding and removing share one contact picker callback, told apart
 * by isActionAdd_. The chat can be set before the view loads, because refresh() skips whatever
 * does not exist yet. Callbacks that may outlive the screen mostly hold it weakly.
 */
#include "chat/screens/settings/KWChatGroupSettingsViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <unordered_map>

#include "chat/KWChatVM.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListLimits.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "chat/screens/settings/KWChatSettingsSupport.h"
#include "chat/screens/settings/KWGroupSettingProfileElement.h"
#include "chat/screens/settings/KWProfileSwitchElement.h"
#include "contacts/KWDiscussionLimits.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"
#include "store/MoxDiscussion.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWProfileLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWTableView.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"
#include "util/KWLog.h"

namespace tolvan {

KWChatGroupSettingsViewController::KWChatGroupSettingsViewController(KWScreenContext context)
    : listContext_(context) {}

namespace {

constexpr int64_t kDefaultNameLimit = 40;

// Room for more members: none when full, no cap when the stored capacity is 0.
bool hasRoom(const KWDiscussionVM& d) {
  // An empty optional means no cap and a value is the number of places left, so a discussion
  // counts as full only when the value is there and not above 0.
  const auto room = kwDiscussionRoomLeft(d.maxMemberCount(), static_cast<int64_t>(d.memberIDArr().size()));
  return !room || *room > 0;
}

void popToRoot(platform::ui::ViewController& screen) {
  // Does nothing when the screen is in no navigation controller.
  if (auto* nav = screen.navigationController()) nav->popToRootViewController(true);
}

}  // namespace

// --- the discussion -------------------------------------------------------------------

void KWChatGroupSettingsViewController::setChat(std::shared_ptr<KWChatVM> chat) {
  chat_ = std::move(chat);
  // Signals are set up only once, however often the chat is replaced. Their handlers read chat_
  // and discussion_ when they fire, so they follow the new chat without a new subscription.
  if (subscriptions_.empty()) setUpSignals();
  const auto& context = listContext_;
  const uint64_t id = chat_ ? chat_->chatID().chatID() : 0;
  // A missing chat, a missing port or a discussion that is not found all give null here, and
  // setDiscussion() then treats the user as no longer a member.
  setDiscussion(context.port<KWChatListDiscussions>() && chat_
                    ? context.port<KWChatListDiscussions>()->discussionVMWithDiscussionID(id)
                    : nullptr);
  // Asks for fresh basic info on the leading members only, at most kMembersRefreshed of them; the
  // min keeps the end iterator inside a shorter member list.
  if (discussion_ && context.port<KWChatListUsers>()) {
    const auto& members = discussion_->memberIDArr();
    context.port<KWChatListUsers>()->updateBasicInfoForUserIDs(
        {members.begin(),
         members.begin() + static_cast<std::ptrdiff_t>(std::min(members.size(), kMembersRefreshed))});
  }
}

void KWChatGroupSettingsViewController::setDiscussion(std::shared_ptr<KWDiscussionVM> discussion) {
  // The new discussion is stored before updatedDiscussion() runs, since the membership test and
  // the rows both read discussion_.
  discussion_ = std::move(discussion);
  updatedDiscussion();
}

bool KWChatGroupSettingsViewController::isMember() const {
  // False without a discussion too, so callers that have passed this test may use discussion_
  // without another null check.
  return discussion_ && discussion_->isCurrentUserMember();
}

// The common end of each change to the discussion: members get fresh rows, anyone else gets the
// alert. refresh() never calls back into this, so the alert path can refresh as well without
// looping.
void KWChatGroupSettingsViewController::updatedDiscussion() {
  if (isMember())
    refresh();
  else
    kickedOutWithMessage();
}

void KWChatGroupSettingsViewController::refresh() {
  // There is no datasource before viewDidLoad(), which does the first refresh itself, so a chat
  // set earlier loses nothing.
  if (datasource_) datasource_->refresh();
  if (isViewLoaded()) view()->setNeedsLayout();
}

// Looks the discussion up again by its ID instead of asking discussion_, whose owner may be out of
// date. Without a discussion, a port or a stored record the answer is false, so removing members
// is refused in doubt.
bool KWChatGroupSettingsViewController::storedOwnerIsCurrentUser() const {
  auto find = listContext_.port<KWChatListDiscussions>();
  auto stored =
      discussion_ && find ? find->discussionVMWithDiscussionID(discussion_->discussionID()) : nullptr;
  return stored && stored->isCurrentUserOwner();
}

void KWChatGroupSettingsViewController::setUpSignals() {
  const auto& context = listContext_;
  auto weak = platform::weakSelf(this);
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifDiscussion().subscribeNext(
        [weak](const KWIDChangeSet& changes) {
          auto self = weak.lock();
          if (!self || !self->discussion_) return;
          // A change set without a record for this discussion leaves the screen as it is. With
          // one, the held object is updated in place, so whatever shares it sees the new values
          // too.
          auto record = kwUpdatedRecord(changes, self->discussion_->discussionID());
          if (!record) return;
          self->discussion_->updateWithMoxDiscussion(MoxDiscussion(record));
          self->updatedDiscussion();
        }));
  }
  if (context.port<KWChatListDiscussions>()) {
    subscriptions_.push_back(
        context.port<KWChatListDiscussions>()->didUpdateDiscussionMembership().subscribeNext(
            [weak](const std::vector<uint64_t>& ids) {
              auto self = weak.lock();
              if (!self || !self->discussion_) return;
              // The signal carries the IDs of all discussions whose membership changed, so other
              // groups' changes are dropped here. Membership has to be updated before
              // updatedDiscussion(), which decides by it between rows and alert.
              if (std::find(ids.begin(), ids.end(), self->discussion_->discussionID()) == ids.end()) return;
              self->discussion_->updateDiscussionMembership();
              self->updatedDiscussion();
            }));
  }
  if (context.port<KWChatListDiscussions>()) {
    subscriptions_.push_back(context.port<KWChatListDiscussions>()->didDeleteDiscussion().subscribeNext(
        [weak](const std::vector<uint64_t>& ids) {
          auto self = weak.lock();
          if (!self || !self->discussion_) return;
          // A deleted discussion goes straight to the alert, with no look at the membership still
          // held in discussion_.
          if (std::find(ids.begin(), ids.end(), self->discussion_->discussionID()) != ids.end())
            self->kickedOutWithMessage();
        }));
  }
  // The mute switch shows the stored chat.
  subscriptions_.push_back(kwFollowStoredChat(
      listContext_,
      [weak] {
        auto self = weak.lock();
        return self ? self->chat_ : nullptr;
      },
      [weak] {
        if (auto self = weak.lock()) self->refresh();
      }));
}

// --- rows ---------------------------------------------------------------------------

void KWChatGroupSettingsViewController::buildElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  // The profile row's tap handler takes the screen weakly, so the row does not keep the screen
  // alive.
  std::weak_ptr<KWChatGroupSettingsViewController> weak = self;
  auto framed = [](const std::shared_ptr<RZElement>& row) {
    row->setBorderStyle(RZElementBorderStyleBoth);
    row->flushTopSeperator();
    row->flushBottomSeperator();
    return row;
  };
  RZSectionElement::Elements header;
  if (discussion_) {
    auto profile = KWGroupSettingProfileElement::initWithDiscussion(discussion_);
    profile->setOnTap([weak](RZElement&) {
      if (auto me = weak.lock()) me->didTapGroupName();
    });
    header.push_back(framed(profile));
  }
  // The first section is made even without a discussion; it is then empty and the members row
  // follows it.
  std::vector<std::shared_ptr<RZSectionElement>> sections{RZSectionElement::create(std::move(header))};
  const auto& context = listContext_;
  const size_t count = discussion_ ? discussion_->memberIDArr().size() : 0;
  if (isMember()) {
    const auto& ids = discussion_->memberIDArr();
    // Only the first kMembersShown members are looked up for the grid, while its total count below
    // is that of the whole member list.
    const std::vector<uint64_t> first(
        ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), kMembersShown)));
    auto users = context.port<KWChatListUsers>() ? context.port<KWChatListUsers>()->userVMsForUserIDs(first)
                                                 : KWChatListUsers::Users{};
    // In the discussion's own order: the store answers in none.
    std::unordered_map<uint64_t, size_t> rank;
    // Maps each ID to its place in the list. With members 7, 3, 9 the ranks are 0, 1, 2, so an
    // answer of 3, 9, 7 is sorted back to 7, 3, 9. For a repeated ID, emplace keeps the first
    // place.
    for (size_t i = 0; i < first.size(); ++i) rank.emplace(first[i], i);
    // Null users have to go before the sort, whose comparison dereferences both sides.
    std::erase(users, nullptr);
    std::sort(users.begin(), users.end(),
              [&](const auto& a, const auto& b) { return rank[a->userId] < rank[b->userId]; });
    auto grid = KWChatSettingsMembersElement::create();
    // The grid gets the port itself rather than the screen. Without the port it is handed a signal
    // that never fires, so it needs no special case.
    grid->setUserChanges([changes = context.port<KWChatListStoreChanges>()] {
      return changes ? changes->notifUser() : rx::Signal<KWIDChangeSet>::never();
    });
    grid->setUsers(std::move(users));
    grid->setMembersText(kwPhraseOf(listContext_, "ky_label_group_members"));
    grid->setTotalCount(static_cast<int64_t>(count));
    grid->setDelegate(weak);
    grid->setAllowAddUser(hasRoom(*discussion_));
    // This only decides whether the grid offers removal, by the discussion held now. The stored
    // owner is asked again when the button is tapped and once more before the request is sent.
    grid->setAllowKickUser(discussion_->isCurrentUserOwner());
    grid->addTarget(self, &KWChatGroupSettingsViewController::didTapMemberCount);
    sections.push_back(RZSectionElement::create({framed(grid)}));
    auto mute = KWProfileSwitchElement::create(kwPhraseOf(listContext_, "ky_action_label_mute"));
    // A missing chat shows the switch as off.
    mute->setIsOn(chat_ && chat_->isMute());
    mute->addAccessoryTarget(self, &KWChatGroupSettingsViewController::toggleChatMute);
    sections.push_back(RZSectionElement::create({framed(mute)}));
  } else {
    // Someone who is not a member gets just the member count, with no grid and no mute switch.
    // Without a discussion the count is 0.
    auto members = KWProfileLabelElement::create(kwPhraseOf(listContext_, "ky_label_group_members"),
                                                 std::to_string(count));
    members->setHasNextPage(true);
    members->addTarget(self, &KWChatGroupSettingsViewController::didTapMemberCount);
    sections.push_back(RZSectionElement::create({framed(members)}));
  }
  root.setSections(std::move(sections));
  if (isViewLoaded()) view()->setNeedsLayout();
}

void KWChatGroupSettingsViewController::didTapGroupName() {
  if (!discussion_) return;
  const auto& context = listContext_;
  auto editor = KWEditableTextViewController::create();
  // The editor starts from the display name, takes one line and does not accept an empty name.
  editor->setText(discussion_->displayName());
  editor->setAllowEdit(true);
  const int64_t limit = context.port<KWChatListLimits>()
                            ? context.port<KWChatListLimits>()->discussionNameMaxLength()
                            : kDefaultNameLimit;
  // A limit of 0 or less would be useless or turn huge in the unsigned cast, so it falls back to
  // the default: 25 stays 25, while 0 and -1 both become 40.
  editor->setCharLimit(static_cast<uint64_t>(limit > 0 ? limit : kDefaultNameLimit));
  editor->setTitle(kwPhraseOf(listContext_, "ky_title_group_name"));
  editor->setMultilineEnabled(false);
  editor->setAllowEmptyInput(false);
  // The editor stores the callback that uses this pointer; a strong one would make the editor own
  // itself and never be freed.
  std::weak_ptr<KWEditableTextViewController> weakEditor = editor;
  auto self = platform::sharedSelf(this);
  // Copied now, so the new name goes to the discussion the editor was opened for, even if the
  // screen has been given another one since.
  const uint64_t discussionID = discussion_->discussionID();
  // The settings screen is held until the editor goes: the new name comes
  // back to it through the store.
  editor->setEditedCallback([self, weakEditor, discussionID](const std::string& name) {
    auto ed = weakEditor.lock();
    if (!ed) return;
    auto rename = self->listContext_.port<KWChatListDiscussions>();
    hudShowLoadingInView(*ed);
    kwRunChatSettingsRequest(
        rename ? rename->updateDiscussionName(name, discussionID) : kwChatSettingsUnavailable(),
        [weakEditor,
         language = kwLanguageOf(self->listContext_)](const std::optional<platform::Error>& error) {
          auto e = weakEditor.lock();
          if (!e) return;
          hudHideInView(*e);
          if (error)
            hudShowErrorInView(*e, language->localizedPhrase("hud_failed_to_change_group_name"));
          else
            hudShowSuccessInView(*e, language->localizedPhrase("hud_group_name_change_success"));
        });
  });
  lastEditor_ = editor;
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void KWChatGroupSettingsViewController::didTapMemberCount(RZElement&) {
  auto make = listContext_.port<KWChatListNavigation>();
  auto* nav = navigationController();
  if (!make || !nav || !discussion_) return;
  // The list can come back null, in which case nothing is pushed.
  if (auto list = make->makeGroupMemberList(discussion_)) nav->pushViewController(list, true);
}

void KWChatGroupSettingsViewController::toggleChatMute(RZElement& row) {
  auto* toggle = dynamic_cast<KWProfileSwitchElement*>(&row);
  if (!toggle || !chat_) return;
  auto weak = platform::weakSelf(this);
  // Passes the position the switch now has. The refresh handed over builds the row again from
  // chat_, so the switch goes back to showing the chat's own mute state.
  kwToggleChatMute(listContext_, *this, chat_->chatID(), toggle->isOn(), [weak] {
    if (auto self = weak.lock()) self->refresh();
  });
}

// --- members ------------------------------------------------------------------------

void KWChatGroupSettingsViewController::chatSettingsMembersElementDidAddButton(
    KWChatSettingsMembersElement&) {
  if (!discussion_) return;
  if (auto records = analytics()) records->logTapWithDesc("chat_options_add_buddy");
  // Remembers which action the picker is opened for, since contactSelectDidTapDone() is told only
  // the picked users. It must be set before the picker is pushed.
  isActionAdd_ = true;
  const auto room = kwDiscussionRoomLeft(discussion_->maxMemberCount(),
                                         static_cast<int64_t>(discussion_->memberIDArr().size()));
  // A full discussion offers no picker (whose own 0 would mean "no limit"):
  // the limit alert says why nothing opens.
  if (room && *room == 0) {
    kwShowPickLimitAlert(*this);
    return;
  }
  KWContactPickerOptions options;
  // Present members are shown as already picked and cannot be unpicked, so this picker cannot be
  // used to remove anyone.
  options.initialUsers = discussion_->memberVMArr();
  options.initialUsersDeselectable = false;
  // Room for 5 gives a limit of 5. No cap gives 0, which the picker reads as no limit; a full
  // discussion, whose room is also 0, has returned above.
  options.limit = room.value_or(0);
  options.hasGroupsSection = false;
  kwPushContactPickerFor(listContext_, *this, options);
}

void KWChatGroupSettingsViewController::chatSettingsMembersElementDidTapKick(KWChatSettingsMembersElement&) {
  // Only the owner removes members, by the stored discussion.
  if (!discussion_ || !storedOwnerIsCurrentUser()) {
    // The grid may still offer removal to a former owner, so the rows are built again instead of
    // opening the picker.
    refresh();
    return;
  }
  isActionAdd_ = false;
  const auto& context = listContext_;
  const uint64_t me = context.port<KWChatListUsers>() ? context.port<KWChatListUsers>()->currentUserID() : 0;
  auto candidates = discussion_->memberVMArr();
  // Null entries and the user are dropped, so owners cannot pick themselves. The null test comes
  // first because the ID is read through the pointer.
  std::erase_if(candidates, [me](const auto& u) { return !u || u->userId == me; });
  if (context.port<KWChatListUsers>())
    candidates = context.port<KWChatListUsers>()->sortUsersByName(candidates);
  // Nobody else to remove: a picker limited to 0 would mean "no limit".
  if (candidates.empty()) return;
  KWContactPickerOptions options;
  // The size has to be read before the next line moves the list away. In a group of four that
  // includes the owner, three candidates remain and the limit is 3.
  options.limit = candidates.size();
  options.allUsers = std::move(candidates);
  options.allowNoUserSelected = false;
  options.hasGroupsSection = false;
  kwPushContactPickerFor(listContext_, *this, options);
}

// Membership is tested again because it can change while the picker is open. The test also
// guarantees a discussion for both branches, including finishKick(), which uses it unchecked.
void KWChatGroupSettingsViewController::contactSelectDidTapDone(platform::ui::ViewController& picker,
                                                                const std::vector<uint64_t>& userIDs) {
  if (!isMember()) return;
  if (!isActionAdd_) {
    finishKick(picker, userIDs);
    return;
  }
  auto add = listContext_.port<KWChatListDiscussions>();
  // The picker can be closed while the request runs, so it is held weakly and looked up again when
  // the answer comes.
  std::weak_ptr<platform::ui::ViewController> weakPicker = picker.shared_from_this();
  auto weak = platform::weakSelf(this);
  hudShowLoadingInView(picker);
  kwRunChatSettingsRequest(
      add ? add->addMembers(userIDs, discussion_->discussionID()) : kwChatSettingsUnavailable(),
      [weak, weakPicker, failed = kwPhraseOf(listContext_, "ky_hud_fail_to_create_chat")](
          const std::optional<platform::Error>& error) {
        auto p = weakPicker.lock();
        if (error) {
          // After a failure the picker stays open under the error, with the settings screen left
          // as it was. Only success goes on to refresh the rows and close the picker.
          if (p) {
            hudHideInView(*p);
            hudShowErrorInView(*p, failed);
          }
          return;
        }
        if (p) hudHideInView(*p);
        if (auto self = weak.lock()) self->refresh();
        if (p) kwPopContactPicker(*p);
      });
}

void KWChatGroupSettingsViewController::finishKick(platform::ui::ViewController& picker,
                                                   const std::vector<uint64_t>& userIDs) {
  const auto& context = listContext_;
  const uint64_t me = context.port<KWChatListUsers>() ? context.port<KWChatListUsers>()->currentUserID() : 0;
  std::vector<uint64_t> kicked;
  for (uint64_t id : userIDs) {
    // Drops the user and anyone who has left since the picker opened. Picks of the user, 5 and 9,
    // with 9 no longer a member, send only 5.
    if (id != me && discussion_->isUserMember(id)) kicked.push_back(id);
  }
  std::weak_ptr<platform::ui::ViewController> weakPicker = picker.shared_from_this();
  auto weak = platform::weakSelf(this);
  // The one ending for refusal, failure and success, and it closes the picker in each case. The
  // error therefore goes on the settings screen, unlike a failed add, which shows it on the
  // picker. Either screen may be gone by then, so each is tested separately.
  auto finish = [weak, weakPicker](bool failed) {
    auto self = weak.lock();
    auto p = weakPicker.lock();
    if (p) hudHideInView(*p);
    if (self) self->refresh();
    if (p) kwPopContactPicker(*p);
    if (failed && self) hudShowErrorInView(*self, kwPhraseOf(self->listContext_, "hud_action_failed"));
  };
  // Checked again just before sending: the stored owner, not the one the
  // grid was built with, decides; nobody who is not a member (nor the user)
  // is asked for.
  if (kicked.empty() || !storedOwnerIsCurrentUser() || !context.port<KWChatListDiscussions>()) {
    finish(true);
    return;
  }
  hudShowLoadingInView(picker);
  // IDs are sent as filtered above, not as picked, and any error in the answer becomes the failed
  // ending.
  kwRunChatSettingsRequest(
      context.port<KWChatListDiscussions>()->kickMembers(kicked, discussion_->discussionID()),
      [finish](const std::optional<platform::Error>& error) { finish(error.has_value()); });
}

// --- leaving ------------------------------------------------------------------------

void KWChatGroupSettingsViewController::didTapQuitGroupButton() {
  auto sheet = KWActionViewController::create();
  sheet->setActionTitleWithTitle(kwPhraseOf(listContext_, "ky_label_quit_group"));
  auto weak = platform::weakSelf(this);
  sheet->addDestructiveWithTitle(kwPhraseOf(listContext_, "ky_action_quit"), [weak] {
    auto self = weak.lock();
    // The discussion is read when Quit is tapped, not when the sheet opens, since it may have been
    // replaced or cleared in between.
    if (!self || !self->discussion_) return;
    auto leave = self->listContext_.port<KWChatListDiscussions>();
    hudShowLoadingInView(*self);
    kwRunChatSettingsRequest(
        leave ? leave->leaveDiscussion(self->discussion_->discussionID()) : kwChatSettingsUnavailable(),
        [weak](const std::optional<platform::Error>& error) {
          auto me = weak.lock();
          if (!me) return;
          // The loading HUD is taken down on both outcomes, before the screen is popped or the
          // error is shown in its place.
          hudHideInView(*me);
          if (!error) {
            popToRoot(*me);
            return;
          }
          KWLog::KWLogInfoSelf(KWLogSource::instance("KWChatGroupSettingsViewController", me.get()),
                               "didTapQuitGroupButton:", 1, "%@", error->describe());
          hudShowErrorInView(*me, kwPhraseOf(me->listContext_, "hud_failed_to_quit"));
        });
  });
  sheet->addCancel();
  presentViewController(sheet, true);
}

void KWChatGroupSettingsViewController::kickedOutWithMessage() {
  // The pointer doubles as the sign that the alert is up. A membership change followed by a
  // deletion of the same group thus shows one alert, not two.
  if (kickedOutAlert_) return;
  kickedOutAlert_ = KWAlertViewController::alertWithErrorMessage(
      kwPhraseOf(listContext_, "ky_error_no_longer_member_of_group"));
  auto weak = platform::weakSelf(this);
  kickedOutAlert_->addOkButtonOnTap([weak] {
    auto self = weak.lock();
    if (!self) return;
    // Cleared on OK so that a later loss of membership can show the alert again; the screen then
    // leaves for the root of its navigation.
    self->kickedOutAlert_.reset();
    popToRoot(*self);
  });
  presentViewController(kickedOutAlert_, true);
  // Builds the rows again behind the alert. If membership is gone, this replaces the grid and the
  // mute switch with the plain member count.
  refresh();
}

// --- life cycle ---------------------------------------------------------------------

void KWChatGroupSettingsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_chat_option");
  auto weak = platform::weakSelf(this);
  // The datasource calls back into buildElements() for its rows, holding the screen weakly because
  // the screen owns the datasource.
  datasource_ = kwMakeChatSettingsTable(*this, tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  quitGroupButton_ = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  KWThemeRoundActionButton::themeActionButton(*quitGroupButton_);
  quitGroupButton_->setTitle(kwPhraseOf(listContext_, "ky_label_quit_group"));
  quitGroupButton_->setAccessibilityIdentifier(kQuitButtonID);
  quitGroupButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapQuitGroupButton();
  });
  view()->addSubview(quitGroupButton_);
  // Fills the table for a chat set before the view loaded, when refresh() still had no datasource
  // to ask.
  datasource_->refresh();
  configureTheme();
}

void KWChatGroupSettingsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  const double m = kQuitButtonMargin;
  const double h = KWThemeRoundActionButton::actionButtonHeight();
  // The button sits one margin above the bottom, and the table ends one margin above the button.
  // If the margin were 10 and the button 44 high, a view 600 high would put the button at 546 and
  // end the table at 536. The max calls keep a very small view from giving negative positions or
  // sizes.
  const double buttonY = std::max(0.0, b.height() - m - h);
  if (quitGroupButton_) quitGroupButton_->setFrame({m, buttonY, std::max(0.0, b.width() - 2 * m), h});
  if (tableView_) tableView_->setFrame({0, 0, b.width(), std::max(0.0, buttonY - m)});
}

void KWChatGroupSettingsViewController::configureTheme() {
  KWViewController::configureTheme();
  // The view is touched only once loaded, so a theme change before that does not force it to load.
  // The table is clear to let this gap colour show between its sections.
  if (isViewLoaded()) view()->setBackgroundColor(kwAppThemeOf(listContext_)->common()->tableGapColor());
  if (tableView_) tableView_->setBackgroundColor(platform::ui::Color::clear());
}

}  // namespace tolvan
