/*
 * Runs the common part of a contact search: text in, cached sections out, table redrawn. A new
 * text or a rebuild drops the cache, and the next call of datasource(), from the table or from the
 * background update, computes it again. The follow methods subscribe to the hub and pick between a
 * redraw and a rebuild for each change. Subscriptions are tied to lifetime_, and their callbacks
 * hold the datasource weakly.
 */
#include "contacts/screens/KWContactsSearchBaseDatasource.h"

#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactChanges.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ports/KWClanList.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWContactsSearchBaseDatasource::KWContactsSearchBaseDatasource(KWScreenContext context)
    : context_(std::move(context)) {}

KWContactsSearchBaseDatasource::~KWContactsSearchBaseDatasource() = default;

void KWContactsSearchBaseDatasource::setUp(const std::shared_ptr<platform::ui::TableView>& table) {
  // Weak, because this object owns the element datasource that stores the callback; a strong
  // pointer would keep both alive for good.
  std::weak_ptr<KWContactsSearchBaseDatasource> weak = platform::weakSelf(this);
  elementDatasource_ = RZElementsDatasource::create(table, [weak](RZRootElement& root) {
    auto self = weak.lock();
    root.setSections(self ? self->datasource() : Sections{});
  });
  elementDatasource_->setAutoDeselect(true);
  if (defaultRowHeight_) elementDatasource_->setDefaultCellHeight(*defaultRowHeight_);
  // Needs elementDatasource_ in place, since the background is set on its table.
  configureTheme();
  kwRegisterThemeable(context_, shared_from_this());
}

std::shared_ptr<platform::ui::TableView> KWContactsSearchBaseDatasource::tableView() const {
  return elementDatasource_ ? elementDatasource_->tableView() : nullptr;
}

// The text is not compared with the old one, so setting the same text also searches again.
void KWContactsSearchBaseDatasource::setSearchStr(std::string text) {
  searchStr_ = std::move(text);
  refreshTableViewAndDatasource();
}

// The optional tells "not computed" from "no results": a text without matches caches an empty list
// and is not searched again at each reload. The reference holds only until the next rebuild resets
// the cache.
const KWContactsSearchBaseDatasource::Sections& KWContactsSearchBaseDatasource::datasource() {
  if (!datasource_) {
    // Asked for on every computation, also for an empty text.
    auto content = fetchDatasourceContent();
    datasource_ = searchStr_.empty() ? Sections{} : filterElementsWithDatasourceContent(content, searchStr_);
  }
  return *datasource_;
}

bool KWContactsSearchBaseDatasource::hasResults() {
  return !datasource().empty();
}

void KWContactsSearchBaseDatasource::refreshTableView() {
  if (elementDatasource_) elementDatasource_->refresh();
  updateTableBackgroundColor();
}

void KWContactsSearchBaseDatasource::refreshTableViewAndDatasource() {
  // Dropped before the reload, or the table would be filled from the old sections.
  datasource_.reset();
  refreshTableView();
}

void KWContactsSearchBaseDatasource::updateTableBackgroundColor() {
  auto table = tableView();
  if (!table) return;
  // May run the search itself if the reload has not filled the cache yet.
  const bool results = hasResults();
  if (const auto& background = table->backgroundView()) background->setHidden(!results);
  // Without results the list behind shows through, dimmed.
  table->setBackgroundColor(results ? kwAppThemeOf(context_)->common()->bgColor()
                                    : platform::ui::Color::white(0, 0.35));
}

void KWContactsSearchBaseDatasource::configureTheme() {
  updateTableBackgroundColor();
}

KWContactsSearchBaseDatasource::Sections KWContactsSearchBaseDatasource::filterElementsWithDatasourceContent(
    const KWContactsSearchContent&, const std::string&) {
  return {};
}

void KWContactsSearchBaseDatasource::forwardTap(const KWContactSearchObject& object) {
  if (auto d = delegate_.lock()) d->didTapRow(object);
}

void KWContactsSearchBaseDatasource::followDiscussions(const KWDiscussionVMMap& shown) {
  auto h = hub();
  if (!h) return;
  // A raw pointer to the subclass's map; the callbacks use it only after locking the datasource
  // that owns the map.
  const KWDiscussionVMMap* map = &shown;
  if (h->moxStorage())
    h->moxStorage()->observer().notifDiscussion().subscribe(
        lifetime_, [weak = platform::weakSelf(this), map](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          // A new discussion is in no map yet, so it is tested first and leads to a search.
          if (kwHasInserted(changes)) {
            me->refreshTableViewAndDatasource();
          } else if (kwUpdateDiscussionsIn(changes, *map)) {
            me->refreshTableView();
          }
        });
  if (const auto& discussions = h->manager<KWDiscussionManager>()) {
    discussions->didUpdateDiscussionMembership().subscribe(
        lifetime_, [weak = platform::weakSelf(this), map](const std::vector<uint64_t>& ids) {
          auto me = weak.lock();
          if (!me) return;
          if (kwUpdateMembershipsIn(ids, *map)) me->refreshTableView();
        });
    discussions->didDeleteDiscussion().subscribe(
        lifetime_, [weak = platform::weakSelf(this), map](const std::vector<uint64_t>& ids) {
          auto me = weak.lock();
          if (!me) return;
          // A deleted row must go, which a redraw of the kept rows cannot do.
          if (kwAnyIn(ids, *map)) me->refreshTableViewAndDatasource();
        });
  }
}

void KWContactsSearchBaseDatasource::followChats(std::function<bool(const KWChatObjectID&)> shown) {
  auto h = hub();
  if (!h || !h->moxStorage()) return;
  h->moxStorage()->observer().notifChat().subscribe(
      lifetime_, [weak = platform::weakSelf(this), shown](const KWChatChangeSet& changes) {
        auto me = weak.lock();
        if (!me) return;
        auto updated = changes.find(KWStoreChangeKind::Updated);
        if (updated == changes.end()) return;
        // Stops at the first shown chat: with five updated chats of which two are shown, the table
        // is redrawn once.
        for (const auto& [id, object] : updated->second) {
          if (!shown(id)) continue;
          me->refreshTableView();
          return;
        }
      });
}

// Takes no map of shown clans, because any change of the list may add or remove a match.
void KWContactsSearchBaseDatasource::followClanList() {
  auto h = hub();
  if (h && h->ports().find<KWClanList>())
    h->ports().find<KWClanList>()->didUpdateClanList().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          me->refreshTableViewAndDatasource();
        });
}

KWContactsSearchBaseDatasource::Sections KWContactsSearchBaseDatasource::sectionOf(
    std::vector<std::shared_ptr<RZElement>> rows) {
  // No section at all rather than an empty one, since hasResults counts sections and not rows.
  if (rows.empty()) return {};
  return {RZSectionElement::create(std::move(rows))};
}

}  // namespace tolvan
