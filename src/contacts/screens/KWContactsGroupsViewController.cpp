/*
 * Shows the user's groups, keeps them current and opens the chat of the one chosen.
 * fetchAndRefresh loads the sorted list and rebuilds two lookups beside it, discussions by id and
 * their chat ids; the build block then turns the list into rows. Store signals either update the
 * listed objects and redraw, or fetch everything again. Taps from rows and from the search meet in
 * didSelectDiscussion and didSelectClan, which are virtual so that the picker's variant can divert
 * both. Creating a discussion goes through a pushed contact picker that reports back here.
 */
#include "contacts/screens/KWContactsGroupsViewController.h"

#include <set>

#include "contacts/KWDiscussionLimits.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactsClanElement.h"
#include "contacts/screens/KWContactsDiscussionElement.h"
#include "contacts/screens/KWContactsGroupsSearchDatasource.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "contacts/screens/KWMessengerLimits.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ports/KWChatCreation.h"
#include "ports/KWClanList.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
KWContactsGroupsViewController::KWContactsGroupsViewController(KWScreenContext context)
    : KWContactsBaseViewController(std::move(context)) {
  setTitlePhrase("ky_title_groups");
}

void KWContactsGroupsViewController::start() {
  subscribeToChanges();
}

KWContactsGroupsViewController::~KWContactsGroupsViewController() = default;

void KWContactsGroupsViewController::subscribeToChanges() {
  auto h = hub();
  // Without a hub nothing is followed, and the list changes only when fetchAndRefresh is called.
  if (!h) return;
  if (h->moxStorage()) {
    // The handlers in this method are tied to `lifetime_` and capture a weak self, so a
    // subscription does not keep the screen alive, and a late signal finds nothing to do.
    h->moxStorage()->observer().notifDiscussion().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          if (kwHasInserted(changes)) {
            // An inserted discussion is not in the map yet, so updating in place could not show
            // it. The fetch also covers updates that came in the same change set, which is why the
            // other branch is skipped.
            me->fetchAndRefresh();
          } else if (kwUpdateDiscussionsIn(changes, me->discussionMap_)) {
            // A new name takes its place in the order.
            kwSortGroupsByName(me->discussionAndClanArr_);
            me->refresh();
          }
        });
    // A listed discussion's chat changed (its mute flag): one redraw each.
    h->moxStorage()->observer().notifChat().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWChatChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          // Inserted or deleted chats leave the rows as they are; the mute flag of a listed
          // discussion changes through an update.
          auto updated = changes.find(KWStoreChangeKind::Updated);
          if (updated == changes.end()) return;
          for (const auto& [id, object] : updated->second)
            if (me->discussionSessionSet_.count(id) != 0) me->refresh();
        });
  }
  if (const auto& discussions = h->manager<KWDiscussionManager>()) {
    discussions->didUpdateDiscussionMembership().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>& ids) {
          auto me = weak.lock();
          if (!me) return;
          // Redraws only if the helper reports that a listed discussion was affected; the list and
          // its order stay as they are.
          if (kwUpdateMembershipsIn(ids, me->discussionMap_)) me->refresh();
        });
    discussions->didDeleteDiscussion().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>&) {
          auto me = weak.lock();
          if (!me) return;
          // The ids are not needed: fetching again rebuilds the list and both lookups, so the
          // deleted entries drop out of all three together.
          me->fetchAndRefresh();
        });
  }
  // Clans have no lookup by id here, so a change to their list means a full fetch.
  if (const auto& clans = h->ports().find<KWClanList>())
    clans->didUpdateClanList().subscribe(lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
      auto me = weak.lock();
      if (!me) return;
      me->fetchAndRefresh();
    });
}

void KWContactsGroupsViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  // Fills the list before the build block is installed, so the block's first run already finds the
  // groups.
  fetchAndRefresh();
  auto weak = platform::weakSelf(this);
  auto add = platform::ui::ImageAssets::shared().named("ele_nav_ic_add");
  // The template mode lets the icon take the bar's tint. If the image is missing, the button is
  // still made, with a null image.
  auto button = KWBarButtonItem::barButtonItem(
      add ? add->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr, nullptr,
      std::nullopt, weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapCreateDiscussion();
      },
      2);
  if (button->customView()) button->customView()->setAccessibilityIdentifier(kCreateButtonID);
  navigationItem().setRightBarButtonItem(button);
  // The block is kept by the screen itself, so it captures a weak self; a strong one would form a
  // cycle that keeps the screen alive.
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildGroupElements(root);
  });
}

void KWContactsGroupsViewController::fetchAndRefresh() {
  auto h = hub();
  // Each source falls back to an empty list by itself, so clans still appear without the
  // discussion manager, and the reverse.
  discussionAndClanArr_ = kwGroupsFrom(
      h && h->manager<KWDiscussionManager>() ? h->manager<KWDiscussionManager>()->currentUserDiscussionVMArr()
                                             : std::vector<std::shared_ptr<KWDiscussionVM>>{},
      h && h->ports().find<KWClanList>() ? h->ports().find<KWClanList>()->clanArr()
                                         : std::vector<std::shared_ptr<KWClanVM>>{});
  kwSortGroupsByName(discussionAndClanArr_);
  // The lookups must match the list: the change handlers consult them to decide whether a signal
  // concerns this screen, and a leftover id would cause needless redraws.
  discussionMap_.clear();
  discussionSessionSet_.clear();
  for (const auto& group : discussionAndClanArr_) {
    if (const auto* d = std::get_if<std::shared_ptr<KWDiscussionVM>>(&group)) {
      // The map shares its objects with the list, so a discussion updated through the map carries
      // its new name into the next sort of the list.
      discussionMap_[(*d)->discussionID()] = *d;
      discussionSessionSet_.insert(KWChatObjectID((*d)->discussionID(), MoxChat::kTypeDiscussion));
    }
  }
  refresh();
}

void KWContactsGroupsViewController::buildGroupElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  for (const auto& group : discussionAndClanArr_) {
    if (const auto* d = std::get_if<std::shared_ptr<KWDiscussionVM>>(&group)) {
      // The mute flag is read while the row is made. This is why a chat change needs only a
      // refresh, without a new fetch.
      auto row = KWContactsDiscussionElement::create(*d, kwIsDiscussionMuted(hub(), **d));
      row->addTarget(self, &KWContactsGroupsViewController::didSelectDiscussionElement);
      rows.push_back(row);
    } else if (const auto* c = std::get_if<std::shared_ptr<KWClanVM>>(&group)) {
      auto row = KWContactsClanElement::create(*c);
      row->addTarget(self, &KWContactsGroupsViewController::didSelectClanElement);
      rows.push_back(row);
    }
  }
  // One section holds both kinds in list order; with no groups it is simply empty.
  root.setSections({RZSectionElement::create(rows)});
}

std::shared_ptr<KWContactsSearchBaseDatasource> KWContactsGroupsViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search = KWContactsSearchBaseDatasource::create<KWContactsGroupsSearchDatasource>(table, context());
  // Makes this screen the receiver of the search's taps, which arrive in didTapRow.
  search->setDelegate(platform::sharedSelf(this));
  return search;
}

void KWContactsGroupsViewController::didTapRow(const KWContactSearchObject& object) {
  // The search object can hold either kind of group; a null pointer or another kind of object is
  // ignored. Calling the virtual methods gives a search result the same treatment as a tapped row,
  // in the picker's variant too.
  if (const auto* d = std::get_if<std::shared_ptr<KWDiscussionVM>>(&object); d && *d) {
    didSelectDiscussion(*d);
  } else if (const auto* c = std::get_if<std::shared_ptr<KWClanVM>>(&object); c && *c) {
    didSelectClan(*c);
  }
}

void KWContactsGroupsViewController::didSelectDiscussionElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsDiscussionElement*>(&element); row && row->discussion())
    didSelectDiscussion(row->discussion());
}

void KWContactsGroupsViewController::didSelectClanElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsClanElement*>(&element); row && row->clan())
    didSelectClan(row->clan());
}

void KWContactsGroupsViewController::didSelectDiscussion(const std::shared_ptr<KWDiscussionVM>& discussion) {
  auto h = hub();
  auto opener = h ? h->ports().find<KWChatCreation>() : nullptr;
  // Without the chat creation port there is no way to get the chat, so the tap does nothing.
  if (!discussion || !opener) return;
  auto navigation = context().port<KWContactsNavigation>();
  // The subscription is stored in a member because the chat may arrive after this method returns.
  // The callback captures the navigation port rather than the screen, and a null chat opens
  // nothing.
  opening_ =
      opener->getOrCreateChatWithChatID(KWChatObjectID(discussion->discussionID(), MoxChat::kTypeDiscussion))
          .subscribe([navigation](const std::shared_ptr<KWChatVM>& chat) {
            if (chat) kw_subscribeEmpty(navigation->navigateToChat({.chat = chat}));
          });
}

void KWContactsGroupsViewController::didSelectClan(const std::shared_ptr<KWClanVM>& clan) {
  // The chat route finds the clan's own chat with the clan chats.
  if (!clan) return;
  // Unlike a discussion, a clan needs no get-or-create step: the id and type of its chat are
  // passed on, and no chat object is loaded here.
  const auto id = clan->chatObjectID();
  kw_subscribeEmpty(context().port<KWContactsNavigation>()->navigateToChat(
      {.chatID = id.chatID(), .chatType = id.chatType()}));
}

void KWContactsGroupsViewController::didTapCreateDiscussion() {
  auto picker = KWViewController::make<KWContactsSelectViewController>(context());
  picker->setTitle(kwPhraseOf(context(), "ky_title_create_group"));
  // A new discussion is made of single buddies, so the picker offers no groups to choose from.
  picker->setHasGroupsSection(false);
  // Computed signed: a limit from the server below 2 still lets one buddy be
  // picked rather than turning into the picker's "no limit".
  picker->setLimit(
      std::max<int64_t>(1, kwNewDiscussionPickLimit(kwMessengerLimit(hub(), "DISCUSSION_MEMBER_LIMIT"))));
  picker->setMinCount(2);
  picker->setDelegate(platform::sharedSelf(this));
  // Outside a navigation controller the picker is not shown, and it is released when this method
  // ends.
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void KWContactsGroupsViewController::contactSelectViewControllerDidTapDone(
    KWContactsSelectViewController& picker, const std::vector<uint64_t>& userIDs) {
  if (auto records = analytics()) records->logTapWithDesc("chats_new_done");
  auto h = hub();
  auto opener = h ? h->ports().find<KWChatCreation>() : nullptr;
  // Leaves before the loading hud appears; otherwise nothing would follow to take it down again.
  if (userIDs.empty() || !opener) return;
  // The hud belongs to the picker's view, as the picker is still the screen in front while the
  // chat is created.
  hudShowLoadingInView(picker);
  auto weakPicker = platform::weakSelf(&picker);
  auto weak = platform::weakSelf(this);
  // Shared by the two ways to fail, a null chat and an error. The phrase is looked up now and
  // stored in the closure, so the message can be shown without this screen; if the picker is gone,
  // there is nowhere to show it.
  auto fail = [weakPicker, failed = kwPhraseOf(context(), "ky_hud_fail_to_create_chat")] {
    auto p = weakPicker.lock();
    if (!p) return;
    hudHideInView(*p);
    hudShowErrorInView(*p, failed);
  };
  // The set drops repeated ids and ignores picking order: 7, 3, 7 becomes {3, 7}. take(1) ends the
  // stream after its first value, so a later update of the chat cannot pop and navigate a second
  // time.
  creating_ = opener->getOrCreateChatVMWithUserIDSet(std::set<uint64_t>(userIDs.begin(), userIDs.end()))
                  .take(1)
                  .subscribe(
                      [weak, weakPicker, fail](const std::shared_ptr<KWChatVM>& chat) {
                        auto self = weak.lock();
                        auto p = weakPicker.lock();
                        if (!chat) {
                          fail();
                          return;
                        }
                        // The hud is taken down even if this screen is gone; only the navigation
                        // below needs it.
                        if (p) hudHideInView(*p);
                        if (!self) return;
                        // The picker is removed first and without animation, so the chat opens
                        // above the groups list and going back does not lead to the picker again.
                        if (auto* nav = self->navigationController()) nav->popViewController(false);
                        kw_subscribeEmpty(
                            self->context().port<KWContactsNavigation>()->navigateToChat({.chat = chat}));
                      },
                      [fail](const platform::Error&) { fail(); });
}

void KWContactsSelectGroupViewController::didSelectDiscussion(
    const std::shared_ptr<KWDiscussionVM>& discussion) {
  // The delegate is asked first, and true means it has handled the choice. If it declines or no
  // longer exists, the chat opens as on the plain groups screen.
  auto d = delegate_.lock();
  if (d && d->contactSelectViewControllerDidSelectDiscussion(*this, discussion)) return;
  KWContactsGroupsViewController::didSelectDiscussion(discussion);
}

void KWContactsSelectGroupViewController::didSelectClan(const std::shared_ptr<KWClanVM>& clan) {
  auto d = delegate_.lock();
  // The same rule for clans: falling through to the base method happens only when the delegate is
  // gone or answers false.
  if (d && d->contactSelectViewControllerDidSelectClan(*this, clan)) return;
  KWContactsGroupsViewController::didSelectClan(clan);
}

}  // namespace tolvan
