/*
 * Shows one tag as a name row followed by its tagged users, and lets the user rename it, change
 * its members or delete it. Edits go to KWTagManager and are not written to tag_ here: the list
 * changes when the store reports the tag as updated, which runs readMembers and then refresh.
 * Renaming and member picking push a screen that reports back through a callback or a delegate
 * call and is left through popBackHere. Deletion relies on selfDelete_ to tell the user's own
 * removal from one that comes from elsewhere.
 */
#include "contacts/screens/KWTagDetailsViewController.h"

#include <algorithm>

#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "contacts/screens/KWTagNameEditor.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ports/KWChats.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

KWTagDetailsViewController::KWTagDetailsViewController(KWScreenContext context)
    : context_(std::move(context)) {
  setTitlePhrase("ky_tag_member");
}

void KWTagDetailsViewController::start() {
  subscribeToChanges();
}

// The callbacks hold a weak self and check it first, so a late event does not keep the screen
// alive or touch one that is gone. Without a hub nothing is subscribed and the list changes
// through setTag alone.
void KWTagDetailsViewController::subscribeToChanges() {
  auto h = context_.lockHub();
  if (!h) return;
  if (h->moxStorage()) {
    auto& observer = h->moxStorage()->observer();
    observer.notifTag().subscribe(lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
      auto me = weak.lock();
      if (!me) return;
      auto updated = changes.find(KWStoreChangeKind::Updated);
      if (!me->tag_ || updated == changes.end()) return;
      auto it = updated->second.find(me->tag_->tagID());
      if (it == updated->second.end() || !it->second) return;
      // The order matters: the tag takes in the record, readMembers derives the array and the map
      // from the tag, and refresh draws them.
      me->tag_->updateWithMoxTag(MoxTag(it->second));
      me->readMembers();
      me->refresh();
    });
    observer.notifUser().subscribe(lifetime_,
                                   [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
                                     auto me = weak.lock();
                                     if (!me) return;
                                     if (kwUpdateUsersIn(changes, me->taggedUserMap_)) me->refresh();
                                   });
  }
  if (h->manager<KWTagManager>())
    h->manager<KWTagManager>()->didDeleteTag().subscribe(lifetime_, [weak = platform::weakSelf(this)](
                                                                        const std::vector<uint64_t>& ids) {
      auto me = weak.lock();
      if (!me) return;
      // When the user deletes the tag here, didTapDeleteTag shows its own confirmation; without
      // the selfDelete_ test the same deletion could raise a second alert. Deletions of other tags
      // are ignored.
      if (me->selfDelete_ || !me->tag_ || std::find(ids.begin(), ids.end(), me->tag_->tagID()) == ids.end())
        return;
      auto alert =
          KWAlertViewController::alertWithErrorMessage(kwPhraseOf(me->context_, "ky_tag_deleted_msg"));
      alert->addOkButtonOnTap([weak] {
        if (auto self = weak.lock(); self && self->navigationController())
          self->navigationController()->popViewController(true);
      });
      me->presentViewController(alert, true);
    });
  if (h->ports().find<KWChats>())
    h->ports().find<KWChats>()->didUpdateChatFlag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<KWChatObjectID>& ids) {
          auto me = weak.lock();
          if (!me) return;
          if (kwAnyBuddyChatIn(ids, me->taggedUserMap_)) me->refresh();
        });
}

void KWTagDetailsViewController::setTag(std::shared_ptr<KWTagVM> tag) {
  tag_ = std::move(tag);
  readMembers();
  refresh();
}

void KWTagDetailsViewController::readMembers() {
  taggedUserArr_ = tag_ ? KWUserManager::sortUsersByName(tag_->taggedUserVMArr())
                        : std::vector<std::shared_ptr<KWUserVM>>{};
  // Null entries are dropped before the map and the rows are made, since both read through the
  // pointers.
  std::erase(taggedUserArr_, nullptr);
  taggedUserMap_.clear();
  // The map serves the subscriptions as a quick membership test and is the base that a new
  // selection is compared with, so it has to match the array.
  for (const auto& u : taggedUserArr_) taggedUserMap_[u->userId] = u;
}

void KWTagDetailsViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  deleteTagButton_ = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*deleteTagButton_);
  deleteTagButton_->setTitle(kwPhraseOf(context_, "ky_delete_tag"));
  deleteTagButton_->setAccessibilityLabel(kwPhraseOf(context_, "ky_delete_tag"));
  deleteTagButton_->setAccessibilityIdentifier(kDeleteButtonID);
  deleteTagButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapDeleteTag();
  });
  view()->addSubview(deleteTagButton_);
  auto add = platform::ui::ImageAssets::shared().named("ele_nav_ic_add");
  auto members = KWBarButtonItem::barButtonItem(
      add ? add->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr, nullptr,
      std::nullopt, weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didSelectEditMembers();
      },
      2);
  if (members->customView()) members->customView()->setAccessibilityIdentifier(kMembersButtonID);
  navigationItem().setRightBarButtonItem(members);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildDetailElements(root);
  });
  // The first layout is done here, once the button exists; viewWillLayoutSubviews repeats it
  // whenever the bounds may have changed.
  configureConstraints();
}

void KWTagDetailsViewController::viewWillLayoutSubviews() {
  KWElementsViewController::viewWillLayoutSubviews();
  configureConstraints();
}

void KWTagDetailsViewController::configureConstraints() {
  // A layout pass that comes before viewDidLoad has made the button has nothing to place.
  if (!deleteTagButton_) return;
  const Rect b = view()->bounds();
  const double buttonHeight = KWThemeRoundActionButton::actionButtonHeight();
  // Laid out from the bottom up. With an inset of 10, a button 44 high and a view of 320 by 600,
  // the button starts at 546 and is 300 wide, and the table ends at 536. In a view without height
  // the table's height would come out negative, so it is held at 0.
  const double buttonTop = b.height() - kButtonInset - buttonHeight;
  tableView()->setFrame({0, 0, b.width(), std::max(0.0, buttonTop - kButtonInset)});
  deleteTagButton_->setFrame(
      {kButtonInset, buttonTop, std::max(0.0, b.width() - 2 * kButtonInset), buttonHeight});
}

void KWTagDetailsViewController::buildDetailElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto name =
      KWLabelElement::create(kwPhraseOf(context_, "ky_tag_name"), tag_ ? tag_->name() : std::string());
  name->setHasNextPage(true);
  name->setBackgroundColor(platform::ui::Color::clear());
  name->addTarget(self, &KWTagDetailsViewController::didSelectEditName);
  RZElement::Elements rows{name};
  // The name row comes first, so the contact at index 0 of the array is the second row, and a tag
  // with three users gives four rows. Without a tag the name row remains, with an empty name.
  for (const auto& user : taggedUserArr_) {
    auto row = KWContactElement::create(user);
    row->setAvatarShouldIndicateStatus(false);
    row->addTarget(self, &KWTagDetailsViewController::didTapContactRow);
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

void KWTagDetailsViewController::popBackHere() {
  // Popping to this screen, rather than popping one level, gives the same result however many
  // screens lie above it.
  if (auto* nav = navigationController()) nav->popToViewController(this, true);
}

void KWTagDetailsViewController::didSelectEditName(RZElement&) {
  if (!tag_) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWClientStream> hub = context_.hub();
  // The id is copied, so the rename goes to the tag that was being edited even if tag_ is replaced
  // while the editor is open. The hub is held weakly for the same callback, which then gives up if
  // the hub is gone.
  const uint64_t tagID = tag_->tagID();
  auto editor = KWTagNameEditor::make(
      context_.hub(), kwPhraseOf(context_, "ky_tag_name"), tag_->name(),
      [weak, hub, tagID](KWEditableTextViewController& e, const std::string& name) {
        auto h = hub.lock();
        if (!h || !h->manager<KWTagManager>()) return;
        hudShowLoadingInView(e);
        auto weakEditor = platform::weakSelf(&e);
        // The request ends in either the error or the completion handler. On failure the editor
        // stays open for another try; on completion it is left, so the success message appears on
        // this screen instead.
        h->manager<KWTagManager>()
            ->renameTag(tagID, name)
            .subscribe([](const rx::Unit&) {},
                       [weakEditor](const platform::Error&) {
                         auto ed = weakEditor.lock();
                         if (!ed) return;
                         hudShowErrorInView(*ed, kwPhraseOf(ed.get(), "hud_action_failed"));
                         // The same name may be sent again.
                         ed->invalidateCurrentInputOnce();
                         ed->setToEditable();
                       },
                       [weak, weakEditor] {
                         if (auto ed = weakEditor.lock()) hudHideInView(*ed);
                         auto self = weak.lock();
                         if (!self) return;
                         self->popBackHere();
                         hudShowSuccessInView(*self, kwPhraseOf(self->context_, "ky_label_success"));
                       })
            .detach();
      });
  lastEditor_ = editor;
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void KWTagDetailsViewController::didSelectEditMembers() {
  auto picker = KWViewController::make<KWContactsSelectViewController>(context_);
  // An empty selection is allowed, as it is the way to take all users out of the tag.
  picker->setAllowNoUserSelected(true);
  picker->setHasGroupsSection(false);
  // The picker starts from the current members, but its result is compared with taggedUserMap_ as
  // it stands when Done is tapped, which a store update may have changed in between.
  picker->setInitialUsers(taggedUserArr_, true);
  picker->setDelegate(platform::sharedSelf(this));
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void KWTagDetailsViewController::contactSelectViewControllerDidTapDone(KWContactsSelectViewController&,
                                                                       const std::vector<uint64_t>& userIDs) {
  auto h = context_.lockHub();
  if (!tag_ || !h || !h->manager<KWTagManager>()) return;
  // A copy, because the loop uses it up by erasing; the real map waits for the store's update.
  KWUserVMMap removed = taggedUserMap_;
  std::vector<uint64_t> added;
  // An id that can be erased was tagged already and stays; one that cannot is new. With users 1, 2
  // and 3 tagged and 2, 3 and 5 selected, 5 is added and the remaining 1 is removed. The ids are
  // expected once each, since a repeated one would no longer be found and would count as new.
  for (uint64_t id : userIDs) {
    if (removed.erase(id) == 0) added.push_back(id);
  }
  std::vector<uint64_t> removedIDs;
  for (const auto& [id, user] : removed) removedIDs.push_back(id);
  // Sorted so that the request does not depend on the map's iteration order.
  std::sort(removedIDs.begin(), removedIDs.end());
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  // Shared by the three ways out: nothing to change, failure and success. It leaves the picker
  // first, so the result message appears on the screen the user returns to, and a failed change
  // has to be picked again.
  auto finish = [weak](bool ok) {
    auto self = weak.lock();
    if (!self) return;
    self->popBackHere();
    hudHideInView(*self);
    if (ok) {
      hudShowSuccessInView(*self, kwPhraseOf(self->context_, "ky_label_success"));
    } else {
      hudShowErrorInView(*self, kwPhraseOf(self->context_, "hud_action_failed"));
    }
  };
  // An unchanged selection counts as a success without sending a request.
  if (added.empty() && removedIDs.empty()) {
    finish(true);
    return;
  }
  h->manager<KWTagManager>()
      ->addUserArr(added, removedIDs, tag_->tagID())
      .subscribe([](const rx::Unit&) {}, [finish](const platform::Error&) { finish(false); },
                 [finish] { finish(true); })
      .detach();
}

void KWTagDetailsViewController::didTapDeleteTag() {
  auto alert = KWAlertViewController::alertWithTitle(kwPhraseOf(context_, "ky_delete_tag_confirmation"));
  alert->addCancelButtonOnTap({});
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak] {
    auto self = weak.lock();
    auto h = self ? self->context_.lockHub() : nullptr;
    if (!self || !h || !h->manager<KWTagManager>() || !self->tag_) return;
    // Set before the request goes out, because the deletion notice may arrive before the
    // completion handler runs.
    self->selfDelete_ = true;
    hudShowLoadingInView(*self);
    h->manager<KWTagManager>()
        ->removeTagArr({self->tag_->tagID()})
        .subscribe([](const rx::Unit&) {},
                   [weak](const platform::Error&) {
                     auto me = weak.lock();
                     if (!me) return;
                     // After a failure the tag still exists, so a later deletion from elsewhere
                     // has to raise the alert again.
                     me->selfDelete_ = false;
                     hudHideInView(*me);
                     hudShowErrorInView(*me, kwPhraseOf(me->context_, "hud_action_failed"));
                   },
                   [weak] {
                     auto me = weak.lock();
                     if (!me) return;
                     hudHideInView(*me);
                     auto done = KWAlertViewController::alertWithTitle(
                         kwPhraseOf(me->context_, "ky_tag_deleted_msg"));
                     // The screen stays until OK is tapped, since there is no tag left to show
                     // after that. The weak self is checked again, as the screen may have gone
                     // while the alert was open.
                     done->addOkButtonOnTap([weak] {
                       if (auto again = weak.lock(); again && again->navigationController())
                         again->navigationController()->popViewController(true);
                     });
                     me->presentViewController(done, true);
                   })
        .detach();
  });
  presentViewController(alert, true);
}

void KWTagDetailsViewController::didTapContactRow(RZElement& element) {
  // The name row has its own handler, so contact rows are what arrives here; the cast and the user
  // test turn anything else into a tap without effect.
  auto* row = dynamic_cast<KWContactElement*>(&element);
  if (row && row->user())
    kw_subscribeEmpty(context_.port<KWContactsNavigation>()->navigateToUserProfile(row->user()->userId));
}

}  // namespace tolvan
