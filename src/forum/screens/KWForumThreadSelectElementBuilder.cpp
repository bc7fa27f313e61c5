/*
 * Turns the datasource's threads into one section of checkbox rows. The rows live in a map keyed
 * by thread, so a check mark outlives the rebuild that each tap sets off through the datasource's
 * refresh. Each build also stores a weak link to its datasource, which selectAllThreads needs to
 * refresh the table later.
 */
#include "forum/screens/KWForumThreadSelectElementBuilder.h"

#include "forum/screens/KWForumThreadListElementBuilder.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

void KWForumThreadSelectElementBuilder::buildElementsWithDatasource(KWForumThreadListDatasource& datasource) {
  auto weak = std::weak_ptr<KWForumThreadListDatasource>(platform::sharedSelf(&datasource));
  datasource_ = weak;
  auto& root = *datasource.rootElement();
  const auto& logic = datasource.threadListLogic();
  if (!logic) return kwforumlist::showNoList(datasource);
  auto threadSection = RZSectionElement::create({});
  if (logic->threads().empty() && datasource.fetchedFirstBatch() && logic->showEmptyView()) {
    kwforumlist::showEmptyState(datasource);
    return;
  }
  kwforumlist::setTableBackground(datasource, true);
  std::vector<std::shared_ptr<RZElement>> rows;
  const auto& special = datasource.specialUser();
  for (const auto& thread : logic->threads()) {
    // Looking up an unseen thread inserts a null entry, and the reference lets the branch below
    // fill that same slot.
    auto& row = threadElems_[thread];
    if (row) {
      // A reused row may carry separators and a border from the previous build, so they are reset
      // before finishThreadRows sees the rows again.
      row->setLayoutBottomSeperator({});
      row->setLayoutTopSeperator({});
      row->setBorderStyle(RZElementBorderStyleBottom);
    } else {
      row = std::make_shared<KWForumThreadSelectElement>(thread, KWScreenContext::of(logic->hub()));
      row->setDisplaySwitches(*logic);
      // The row stays in the map, so its tap holds the datasource weakly and does not keep it
      // alive.
      row->setOnTap([weak](RZElement& tapped) {
        auto* element = dynamic_cast<KWForumThreadSelectElement*>(&tapped);
        if (!element) return;
        element->setChecked(!element->checked());
        if (auto ds = weak.lock()) ds->refresh();
      });
    }
    row->setIsSpecialUser(special && special->isSpecialUser(thread.ownerUserID()));
    row->setForumUserTagID(thread.ownerTagID());
    rows.push_back(row);
  }
  kwforumlist::finishThreadRows(datasource, rows);
  threadSection->setRows(std::move(rows));
  root.setSections({threadSection});
}

std::vector<KWForumThread> KWForumThreadSelectElementBuilder::selectedThreads() const {
  std::vector<KWForumThread> out;
  // Walks the map, not the section on screen.
  for (const auto& [thread, row] : threadElems_)
    if (row->checked()) out.push_back(row->thread());
  return out;
}

void KWForumThreadSelectElementBuilder::selectAllThreads() {
  for (auto& [thread, row] : threadElems_) row->setChecked(true);
  if (auto ds = datasource_.lock()) ds->refresh();
}

}  // namespace tolvan
