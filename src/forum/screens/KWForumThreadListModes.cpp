/*
 * Keeps one datasource for listing threads and one for ticking them, and puts the one for the
 * current mode into a table. Setting the mode only records it and, if needed, builds the select
 * side; the table changes when install is called afterwards. The checkbox builder is shared with
 * the select datasource, which is how the ticked threads can be read here.
 */
#include "forum/screens/KWForumThreadListModes.h"

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadSelectElementBuilder.h"
#include "platform/ui/TableView.h"

namespace tolvan {

KWForumThreadListModes::KWForumThreadListModes() = default;
KWForumThreadListModes::~KWForumThreadListModes() = default;

void KWForumThreadListModes::setMode(uint32_t mode, const std::shared_ptr<KWForumThreadListLogic>& logic,
                                     const std::shared_ptr<KWForumThreadListDatasourceDelegate>& delegate,
                                     const std::shared_ptr<KWForumNavigation>& navigation) {
  mode_ = mode;
  // Once built, the select datasource stays with its first logic, delegate and navigation; those
  // passed on later calls are ignored.
  if (mode != KWMyThreadsModeSelect || edit_) return;
  editBuilder_ = std::make_shared<KWForumThreadSelectElementBuilder>();
  edit_ = KWForumThreadListDatasource::create(nullptr, logic, delegate, editBuilder_, navigation);
}

std::shared_ptr<KWForumThreadListDatasource> KWForumThreadListModes::datasourceForCurrentMode() const {
  if (mode_ == KWMyThreadsModeList) return list_;
  if (mode_ == KWMyThreadsModeSelect) return edit_;
  return nullptr;
}

void KWForumThreadListModes::install(const std::shared_ptr<platform::ui::TableView>& table) const {
  auto ds = datasourceForCurrentMode();
  // A mode without a datasource, such as list mode before setListDatasource, leaves the table as
  // it was.
  if (!ds || !table) return;
  table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(ds));
  table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(ds));
  ds->setTableView(table);
  // Refreshing comes last, once table and datasource are connected both ways, and happens on every
  // install, even of the same datasource.
  ds->refresh();
}

std::vector<KWForumThread> KWForumThreadListModes::selectedThreads() const {
  // Empty until select mode is first entered; the builder survives a switch back to list mode and
  // can still be asked then.
  return editBuilder_ ? editBuilder_->selectedThreads() : std::vector<KWForumThread>{};
}

void KWForumThreadListModes::selectAllThreads() {
  if (editBuilder_) editBuilder_->selectAllThreads();
}

}  // namespace tolvan
