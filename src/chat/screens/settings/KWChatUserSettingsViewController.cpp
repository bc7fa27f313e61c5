/*
 * Fills the option screen of a one-to-one chat and keeps it in step with stored data. setChat
 * resolves the buddy from the chat's id and subscribes to changes, viewDidLoad makes the table,
 * and from then on refresh has buildElements lay out the rows anew from chat_ and chatUser_. Taps
 * and the mute switch come back as calls on this object, and the group row leads through a contact
 * picker to contactSelectDidTapDone. setChat may come before or after the view loads, because work
 * on the table waits until datasource_ exists.
 */
#include "chat/screens/settings/KWChatUserSettingsViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <set>

#include "chat/KWChatVM.h"
#include "chat/screens/chats/KWChatListLimits.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "chat/screens/chats/KWChatOpening.h"
#include "chat/screens/settings/KWChatSettingsSupport.h"
#include "chat/screens/settings/KWProfileSwitchElement.h"
#include "contacts/KWDiscussionLimits.h"
#include "contacts/screens/KWUserPhotoProfileElement.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationItem.h"
#include "store/KWTagVM.h"
#include "store/KWUserVM.h"
#include "store/MoxUser.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWProfileLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWTableView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

KWChatUserSettingsViewController::KWChatUserSettingsViewController(KWScreenContext context)
    : listContext_(context) {}

// The id of a buddy chat is also the buddy's user id, so it serves for the user lookup. Without a
// chat or the users port chatUser_ is null, and the code that reads it checks for that.
void KWChatUserSettingsViewController::setChat(std::shared_ptr<KWChatVM> chat) {
  chat_ = std::move(chat);
  auto find = listContext_.port<KWChatListUsers>();
  chatUser_ = chat_ && find ? find->userVMForUserID(chat_->chatID().chatID()) : nullptr;
  // One set of subscriptions is enough for later chats too: the callbacks read chat_ and chatUser_
  // when a change arrives, not when they were set up.
  if (subscriptions_.empty()) setUpSignals();
  if (datasource_) refresh();
}

void KWChatUserSettingsViewController::refresh() {
  if (datasource_) datasource_->refresh();
  refreshBackButton();
}

void KWChatUserSettingsViewController::buildElements(RZRootElement& root) {
  auto weak = platform::weakSelf(this);
  auto photo = KWUserPhotoProfileElement::create(chatUser_);
  photo->setBorderStyle(RZElementBorderStyleBoth);
  photo->flushTopSeperator();
  photo->flushBottomSeperator();
  const uint64_t buddyID = chatUser_ ? chatUser_->userId : 0;
  // The handler captures the id and the port by value, so it needs no reference to this
  // controller. Id 0 stands for no buddy and makes the tap do nothing.
  photo->setOnTap([buddyID, open = listContext_.port<KWChatListNavigation>()](RZElement&) {
    if (open && buddyID) open->navigateToUserProfile(buddyID);
  });

  RZElement::Elements rows;
  auto add = KWProfileLabelElement::create(kwPhraseOf(listContext_, "ky_add_ppl_to_form_group"), std::nullopt,
                                           platform::ui::ImageAssets::shared().named("chat_nav_ic_add"));
  add->setBorderStyle(RZElementBorderStyleBoth);
  add->flushTopSeperator();
  add->setOnTap([weak](RZElement&) {
    if (auto self = weak.lock()) self->addForGroupChat();
  });
  rows.push_back(add);
  rows.push_back(KWProfileLabelElement::create(kwPhraseOf(listContext_, "ky_label_nickname"),
                                               chatUser_ ? chatUser_->nickname : std::nullopt));
  std::string tags;
  if (chatUser_) {
    // The separator depends on the text gathered so far, not on the position, so a skipped tag
    // leaves no stray comma: "work", an empty name and "gym" give "work, gym".
    for (const auto& tag : chatUser_->taggedAs()) {
      if (!tag || tag->name().empty()) continue;
      if (!tags.empty()) tags += ", ";
      tags += tag->name();
    }
  }
  if (!tags.empty()) {
    auto row = KWProfileLabelElement::create(kwPhraseOf(listContext_, "ky_tags"), tags);
    row->setHasNextPage(false);
    rows.push_back(row);
  }
  auto mute = KWProfileSwitchElement::create(kwPhraseOf(listContext_, "ky_action_label_mute"));
  // The switch starts from the stored chat on each build, so a rebuild also shows a mute state
  // that changed elsewhere.
  mute->setIsOn(chat_ && chat_->isMute());
  mute->addAccessoryTarget(platform::sharedSelf(this), &KWChatUserSettingsViewController::toggleMute);
  mute->flushBottomSeperator();
  rows.push_back(mute);
  root.setSections({RZSectionElement::create({photo}), RZSectionElement::create(std::move(rows))});
}

void KWChatUserSettingsViewController::setUpSignals() {
  const auto& context = listContext_;
  auto weak = platform::weakSelf(this);
  // The chat is handed over through a function rather than as a pointer, so the follower asks for
  // the current chat_ even after setChat has replaced it.
  subscriptions_.push_back(kwFollowStoredChat(
      listContext_,
      [weak] {
        auto self = weak.lock();
        return self ? self->chat_ : nullptr;
      },
      [weak] {
        if (auto self = weak.lock()) self->refresh();
      }));
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifUser().subscribeNext(
        [weak](const KWIDChangeSet& changes) {
          auto self = weak.lock();
          if (!self || !self->chatUser_) return;
          // Changes for other users yield no record here and cause no rebuild.
          auto record = kwUpdatedRecord(changes, self->chatUser_->userId);
          if (!record) return;
          // The view model is updated in place, so chatUser_ stays the same object and others that
          // share it see the new values as well.
          self->chatUser_->updateWithUser(MoxUser(record));
          self->refresh();
        }));
  }
}

// The row has stored the new state before it calls this target, so isOn() is already the state the
// user asked for.
void KWChatUserSettingsViewController::toggleMute(RZElement& row) {
  auto* toggle = dynamic_cast<KWProfileSwitchElement*>(&row);
  if (!toggle || !chat_) return;
  auto weak = platform::weakSelf(this);
  // When the helper calls back, refresh sets the switch from chat_->isMute() again, so the row
  // shows what the chat holds and not merely what was flipped.
  kwToggleChatMute(listContext_, *this, chat_->chatID(), toggle->isOn(), [weak] {
    if (auto self = weak.lock()) self->refresh();
  });
}

void KWChatUserSettingsViewController::addForGroupChat() {
  const auto& context = listContext_;
  KWContactPickerOptions options;
  if (chatUser_) options.initialUsers = {chatUser_};
  // The buddy is preselected and can't be taken out, which is why the limit below is lowered by
  // one for them.
  options.initialUsersDeselectable = false;
  // The creator and the buddy are members already; no room left offers no
  // picker (whose own 0 would mean "no limit").
  const int64_t memberLimit =
      context.port<KWChatListLimits>() ? context.port<KWChatListLimits>()->discussionMemberLimit() : 200;
  const uint32_t besidesCreator = kwNewDiscussionPickLimit(memberLimit);
  // The test for 0 comes before the subtraction because the type is unsigned: 0 - 1 would become
  // 4294967295. With 10 places besides the creator and a known buddy, 9 are left to pick; with 1
  // place the result is 0 and the alert is shown.
  const uint32_t limit = chatUser_ ? (besidesCreator > 0 ? besidesCreator - 1 : 0) : besidesCreator;
  if (limit == 0) {
    kwShowPickLimitAlert(*this);
    return;
  }
  options.limit = limit;
  options.hasGroupsSection = false;
  kwPushContactPickerFor(listContext_, *this, options);
}

void KWChatUserSettingsViewController::contactSelectDidTapDone(platform::ui::ViewController& picker,
                                                               const std::vector<uint64_t>& userIDs) {
  // The set drops duplicates, and the buddy is added whether or not the picker reported them:
  // picks 7 and 9 in the chat with 5 give 5, 7 and 9.
  std::set<uint64_t> members(userIDs.begin(), userIDs.end());
  if (chat_) members.insert(chat_->chatID().chatID());
  // Kept in a member so the subscription outlives this call; another Done replaces it.
  creating_ = kwOpenChatOfPickedUsers(listContext_, picker, members);
}

void KWChatUserSettingsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_chat_option");
  auto weak = platform::weakSelf(this);
  // This call has to come first: tableView_ is passed in to be filled, and the lines below use it
  // unchecked. The builder holds the controller weakly, since the controller owns the datasource.
  datasource_ = kwMakeChatSettingsTable(*this, tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  tableView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleHeight);
  // The first fill, which also shows a chat that was set before the view loaded.
  datasource_->refresh();
  configureTheme();
}

void KWChatUserSettingsViewController::configureTheme() {
  KWViewController::configureTheme();
  // The check covers a theme change that arrives before viewDidLoad has made the table.
  if (tableView_) tableView_->setBackgroundColor(kwAppThemeOf(listContext_)->common()->tableGapColor());
}

}  // namespace tolvan
