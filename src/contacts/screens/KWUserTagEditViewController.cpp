/*
 * Lets the user tick the tags of one contact and sends the difference when done. Tags known to the
 * screen sit in a map by id, with a separate list for their row order, and both are kept up to
 * date from the tag manager and the store. The ticked ids are held apart from the ids the contact
 * started with; taps change only the former, and Done compares the two. A request goes out only if
 * something differs, and the screen closes once it completes.
 */
#include "contacts/screens/KWUserTagEditViewController.h"

#include <algorithm>

#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWCreateTagElement.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "store/KWTagVM.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWRadioElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWUserTagEditViewController::KWUserTagEditViewController(KWScreenContext context)
    : context_(std::move(context)) {
  setTitlePhrase("ky_set_tag");
}

void KWUserTagEditViewController::start() {
  auto h = context_.lockHub();
  if (!h) return;
  if (h->manager<KWTagManager>()) {
    // The current tags are added before the subscriptions, so later events work on a filled map.
    for (const auto& tag : h->manager<KWTagManager>()->currentUserTagOwnedArr()) addTag(tag);
    h->manager<KWTagManager>()->didDeleteTag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>& ids) {
          auto me = weak.lock();
          if (!me) return;
          // The choice keeps such ids: they are gone from the server already.
          for (uint64_t id : ids) {
            me->allTags_.erase(id);
            // The id leaves the order list together with the map, because the row builder looks up
            // each listed id with at(), which throws for a missing one.
            std::erase(me->tagOrder_, id);
          }
          me->refresh();
        });
  }
  if (h->moxStorage())
    h->moxStorage()->observer().notifTag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          auto h = me->context_.lockHub();
          // Inserted tags are added first, so the map already holds them when the update below
          // goes over it. Objects that are null are skipped.
          if (auto inserted = changes.find(KWStoreChangeKind::Inserted);
              inserted != changes.end() && h && h->manager<KWTagManager>()) {
            for (const auto& [id, object] : inserted->second)
              if (object) me->addTag(h->manager<KWTagManager>()->tagVMWithMoxTag(MoxTag(object)));
          }
          kwUpdateTagsIn(changes, me->allTags_);
          me->refresh();
        });
}

void KWUserTagEditViewController::addTag(const std::shared_ptr<KWTagVM>& tag) {
  if (!tag) return;
  // emplace reports whether the id was new, and only then does it join the order. A tag that
  // arrives twice, from the first load and again from the store, gets one row and keeps its first
  // place.
  if (allTags_.emplace(tag->tagID(), tag).second) tagOrder_.push_back(tag->tagID());
}

void KWUserTagEditViewController::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  // Both sets are emptied first, so nothing carries over from an earlier user. They then start
  // equal, which means no changes yet.
  selectedTags_.clear();
  initialTags_.clear();
  if (user_) {
    for (const auto& tag : user_->taggedAs()) {
      if (!tag) continue;
      selectedTags_.insert(tag->tagID());
      initialTags_.insert(tag->tagID());
    }
  }
  refresh();
}

void KWUserTagEditViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  doneButton_ = KWBarButtonItem::barButtonItemTitle(
      kwPhraseOf(context_, "ky_bt_done"), weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapDone();
      },
      2);
  if (doneButton_->customView()) doneButton_->customView()->setAccessibilityIdentifier(kDoneButtonID);
  // Disabled until the first tap on a tag.
  doneButton_->setEnabled(false);
  navigationItem().setRightBarButtonItem(doneButton_);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildTagElements(root);
  });
}

void KWUserTagEditViewController::buildTagElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto create = std::make_shared<KWCreateTagElement>();
  create->addTarget(self, &KWUserTagEditViewController::didSelectAddTag);
  RZElement::Elements rows{create};
  std::weak_ptr<KWUserTagEditViewController> weak = self;
  // Rows follow the order in which tags were added, not the order of the map.
  for (uint64_t id : tagOrder_) {
    auto tag = allTags_.at(id);
    auto row = KWRadioElement::create(tag->name(), selectedTags_.count(id) != 0);
    row->setBackgroundColor(platform::ui::Color::clear());
    row->setOnTap([weak, tag](RZElement&) {
      if (auto me = weak.lock()) me->didTapOnTag(tag);
    });
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

void KWUserTagEditViewController::didTapOnTag(const std::shared_ptr<KWTagVM>& tag) {
  if (!tag) return;
  // erase returns how many ids it removed: 1 means the tag was ticked and is now off, 0 means it
  // was not, so it is inserted.
  if (selectedTags_.erase(tag->tagID()) == 0) selectedTags_.insert(tag->tagID());
  refresh();
  // The button does not exist before the view has loaded. It also stays enabled when a second tap
  // restores the first choice; didTapDone handles that case.
  if (doneButton_) doneButton_->setEnabled(true);
}

void KWUserTagEditViewController::didSelectAddTag(RZElement&) {
  kw_subscribeEmpty(context_.port<KWContactsNavigation>()->navigateToCreateTag());
}

void KWUserTagEditViewController::didTapDone() {
  std::vector<uint64_t> added;
  std::vector<uint64_t> removed;
  // set_difference needs both ranges sorted by the same order. With initial ids 3 and 5 and
  // selected ids 5 and 8, added gets 8 and removed gets 3, while 5 is in both and is not sent.
  std::set_difference(selectedTags_.begin(), selectedTags_.end(), initialTags_.begin(), initialTags_.end(),
                      std::back_inserter(added));
  std::set_difference(initialTags_.begin(), initialTags_.end(), selectedTags_.begin(), selectedTags_.end(),
                      std::back_inserter(removed));
  auto h = context_.lockHub();
  // With nothing to send, or no user, hub or tag manager to send it with, Done simply closes the
  // screen.
  if ((added.empty() && removed.empty()) || !user_ || !h || !h->manager<KWTagManager>()) {
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  h->manager<KWTagManager>()
      ->addTagArr(added, removed, user_->userId)
      .subscribe([](const rx::Unit&) {},
                 [weak](const platform::Error&) {
                   auto self = weak.lock();
                   if (!self) return;
                   // The loading HUD is taken down before the error is shown. The screen stays
                   // open with the choice intact, so the user can try again.
                   hudHideInView(*self);
                   hudShowErrorInView(*self, kwPhraseOf(self->context_, "hud_action_failed"));
                 },
                 [weak] {
                   // The locked pointer keeps this screen alive through the pop below, after which
                   // its context is still read for the success text.
                   auto self = weak.lock();
                   if (!self) return;
                   hudHideInView(*self);
                   if (auto* nav = self->navigationController()) {
                     auto below = nav->popViewController(true);
                     // The success HUD goes on the screen that is on top after the pop, since this
                     // one is leaving.
                     if (auto* top = nav->topViewController())
                       hudShowSuccessInView(*top, kwPhraseOf(self->context_, "ky_label_success"));
                   }
                 })
      .detach();
}

void KWUserTagEditViewController::viewWillAppear(bool animated) {
  KWElementsViewController::viewWillAppear(animated);
  auto back = navigationItem().leftBarButtonItem();
  if (!back) return;
  auto weak = platform::weakSelf(this);
  // Replaces the back item with one that has the same image and tint but calls this screen's
  // handler, which can ask about unsaved changes first. Without a left item nothing is replaced.
  auto own = std::make_shared<platform::ui::BarButtonItem>(
      back->image(), platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapBackButton();
      });
  own->setTintColor(back->tintColor());
  navigationItem().setLeftBarButtonItem(own);
}

void KWUserTagEditViewController::didTapBackButton() {
  if (!hasChanges()) {
    // With no changes the base class handles the tap and no question is asked.
    KWElementsViewController::didTapBackButton();
    return;
  }
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_label_unsaved_back_action"));
  auto weak = platform::weakSelf(this);
  // Yes pops the screen without sending the choice; No has an empty handler, so the screen and its
  // ticks stay as they are.
  alert->addButtonTitleWithTitle(kwPhraseOf(context_, "ky_action_yes"), [weak] {
    if (auto self = weak.lock(); self && self->navigationController())
      self->navigationController()->popViewController(true);
  });
  alert->addButtonTitleWithTitle(kwPhraseOf(context_, "ky_action_no"), {});
  presentViewController(alert, true);
}

}  // namespace tolvan
