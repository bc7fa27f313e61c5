/*
 * Turns a search text into tappable rows, for groups of both kinds or for clans alone. Each search
 * asks the discussion manager and the clan list for matches, builds new rows and refills the
 * lookup tables, which thus describe the latest result. The follow calls tie store changes to that
 * result, and a tapped row hands its discussion or clan to forwardTap.
 */
#include "contacts/screens/KWContactsGroupsSearchDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactsClanElement.h"
#include "contacts/screens/KWContactsDiscussionElement.h"
#include "contacts/screens/KWContactsGroupList.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "hub/KWClientStream.h"
#include "ports/KWClanList.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/MoxChat.h"

namespace tolvan {
KWContactsGroupsSearchDatasource::KWContactsGroupsSearchDatasource(KWScreenContext context)
    : KWContactsSearchBaseDatasource(std::move(context)) {}

void KWContactsGroupsSearchDatasource::start() {
  followDiscussions(discussionMap_);
  // Asked per chat id and answered from the current result's set, so a chat outside the shown
  // discussions is turned down. The weak self keeps this callback from holding the datasource
  // alive; once it is gone the answer is false.
  followChats([weak = platform::weakSelf(this)](const KWChatObjectID& id) {
    auto me = weak.lock();
    return me && me->discussionSessionSet_.count(id) != 0;
  });
  followClanList();
}

KWContactsSearchBaseDatasource::Sections
KWContactsGroupsSearchDatasource::filterElementsWithDatasourceContent(const KWContactsSearchContent&,
                                                                      const std::string& text) {
  auto self = platform::sharedSelf(this);
  auto h = hub();
  KWContactsGroupList groups;
  // A missing hub, manager or clan list just leaves its share of the groups out; the search still
  // returns a section.
  if (h && h->manager<KWDiscussionManager>())
    groups = kwGroupsFrom(
        h->manager<KWDiscussionManager>()->discussionVMArrForCurrentUserWithSearchString(text), {});
  if (h && h->ports().find<KWClanList>()) {
    auto clans = kwGroupsFrom({}, h->ports().find<KWClanList>()->clanVMArrWithSearchString(text));
    groups.insert(groups.end(), clans.begin(), clans.end());
  }
  // Sorted after both kinds are joined, so clans fall between discussions instead of after them.
  kwSortGroupsByName(groups);
  // Emptied before refilling, or discussions from the previous text would still count as shown.
  discussionMap_.clear();
  discussionSessionSet_.clear();
  RZElement::Elements rows;
  for (const auto& group : groups) {
    if (const auto* d = std::get_if<std::shared_ptr<KWDiscussionVM>>(&group)) {
      auto row = KWContactsDiscussionElement::create(*d, kwIsDiscussionMuted(hub(), **d));
      row->addTarget(self, &KWContactsGroupsSearchDatasource::didSelectDiscussionElement);
      rows.push_back(row);
      discussionMap_[(*d)->discussionID()] = *d;
      // Chat changes arrive under a chat id, not a discussion id, so the same number is stored
      // again together with the discussion chat type.
      discussionSessionSet_.insert(KWChatObjectID((*d)->discussionID(), MoxChat::kTypeDiscussion));
    } else if (const auto* c = std::get_if<std::shared_ptr<KWClanVM>>(&group)) {
      auto row = KWContactsClanElement::create(*c);
      row->addTarget(self, &KWContactsGroupsSearchDatasource::didSelectClanElement);
      rows.push_back(row);
    }
  }
  return sectionOf(std::move(rows));
}

void KWContactsGroupsSearchDatasource::didSelectDiscussionElement(RZElement& element) {
  // The target receives a plain RZElement; a row of another type or without a discussion is
  // ignored.
  if (auto* row = dynamic_cast<KWContactsDiscussionElement*>(&element); row && row->discussion())
    forwardTap(row->discussion());
}

void KWContactsGroupsSearchDatasource::didSelectClanElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsClanElement*>(&element); row && row->clan()) forwardTap(row->clan());
}

KWContactsClanSearchDatasource::KWContactsClanSearchDatasource(KWScreenContext context)
    : KWContactsSearchBaseDatasource(std::move(context)) {
  followClanList();
}

KWContactsSearchBaseDatasource::Sections KWContactsClanSearchDatasource::filterElementsWithDatasourceContent(
    const KWContactsSearchContent&, const std::string& text) {
  auto self = platform::sharedSelf(this);
  auto h = hub();
  clanMap_.clear();
  RZElement::Elements rows;
  if (h && h->ports().find<KWClanList>()) {
    for (const auto& clan : h->ports().find<KWClanList>()->clanVMArrWithSearchString(text)) {
      // The clan list's answer is used directly here, without kwGroupsFrom, so nulls have to be
      // skipped before clanID() is read.
      if (!clan) continue;
      auto row = KWContactsClanElement::create(clan);
      row->addTarget(self, &KWContactsClanSearchDatasource::didSelectClanElement);
      rows.push_back(row);
      clanMap_[clan->clanID()] = clan;
    }
  }
  return sectionOf(std::move(rows));
}

void KWContactsClanSearchDatasource::didSelectClanElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsClanElement*>(&element); row && row->clan()) forwardTap(row->clan());
}

}  // namespace tolvan
