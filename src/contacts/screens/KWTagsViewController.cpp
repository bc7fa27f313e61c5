/*
 * Shows the tags as label rows that open a details screen. The constructor loads the list and
 * subscribes to tag deletions and store changes; each such event reloads the list and then
 * refreshes. The build block makes rows from the loaded list alone, so a refresh without a load
 * before it would show the old tags again.
 */
#include "contacts/screens/KWTagsViewController.h"

#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWCreateTagElement.h"
#include "contacts/screens/KWTagDetailsViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "store/KWTagVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "util/KWSignalAdditions.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

KWTagsViewController::KWTagsViewController(KWScreenContext context) : context_(std::move(context)) {
  setTitlePhrase("ky_tags");
  loadTags();
  auto h = context_.lockHub();
  if (!h) return;
  auto reload = [this] {
    loadTags();
    refresh();
  };
  // The tag manager and the store are separate sources, each subscribed to only if the hub has it.
  // Both subscriptions are tied to lifetime_.
  if (h->manager<KWTagManager>())
    h->manager<KWTagManager>()->didDeleteTag().subscribe(
        lifetime_, [reload](const std::vector<uint64_t>&) { reload(); });
  if (h->moxStorage())
    h->moxStorage()->observer().notifTag().subscribe(lifetime_, [reload](const KWIDChangeSet&) { reload(); });
}

// Replaces the whole list rather than patching it. Without a hub or tag manager the list becomes
// empty, leaving just the create row.
void KWTagsViewController::loadTags() {
  auto h = context_.lockHub();
  tagArr_ = h && h->manager<KWTagManager>() ? h->manager<KWTagManager>()->currentUserTagOwnedArr()
                                            : std::vector<std::shared_ptr<KWTagVM>>{};
}

void KWTagsViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildTagElements(root);
  });
}

void KWTagsViewController::buildTagElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto create = std::make_shared<KWCreateTagElement>();
  create->addTarget(self, &KWTagsViewController::didSelectAddTag);
  RZElement::Elements rows{create};
  std::weak_ptr<KWTagsViewController> weak = self;
  for (const auto& tag : tagArr_) {
    if (!tag) continue;
    auto row = KWLabelElement::create(formatPhrase("%@ (%@)", {tag->name(), tag->taggedUserCount()}));
    row->setHasNextPage(true);
    row->setBackgroundColor(platform::ui::Color::clear());
    // The key is the tag id, not the title, because the title changes with a rename or a new
    // member count.
    row->setKey(std::to_string(tag->tagID()));
    // The row holds the tag but only a weak pointer to the screen, which itself holds the rows.
    row->setOnTap([weak, tag](RZElement&) {
      if (auto me = weak.lock()) me->didSelectTag(tag);
    });
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

void KWTagsViewController::didSelectTag(const std::shared_ptr<KWTagVM>& tag) {
  auto details = KWViewController::make<KWTagDetailsViewController>(context_);
  // The tag is set before the push, so the details screen has it by the time it is shown.
  details->setTag(tag);
  if (auto* nav = navigationController()) nav->pushViewController(details, true);
}

void KWTagsViewController::didSelectAddTag(RZElement&) {
  kw_subscribeEmpty(context_.port<KWContactsNavigation>()->navigateToCreateTag());
}

}  // namespace tolvan
