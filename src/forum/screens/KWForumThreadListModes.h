#pragma once
// The two lists of a screen whose threads the user can also select (one's
// own threads, one's drafts): the list mode's datasource, and the select
// mode's, made at the first switch to select mode over a checkbox builder.
// The screen shows the current mode's datasource in its table (`install`)
// and reads the ticked threads from the select mode's builder.

#include <cstdint>
#include <memory>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/screens/KWMyThreadsMode.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWForumNavigation;
class KWForumThreadListDatasource;
class KWForumThreadListDatasourceDelegate;
class KWForumThreadListLogic;
class KWForumThreadSelectElementBuilder;

class KWForumThreadListModes {
 public:
  KWForumThreadListModes();
  ~KWForumThreadListModes();

  uint32_t mode() const { return mode_; }
  // The select mode's datasource is made over `logic` the first time the
  // mode is select; later switches keep it.
  void setMode(uint32_t mode, const std::shared_ptr<KWForumThreadListLogic>& logic,
               const std::shared_ptr<KWForumThreadListDatasourceDelegate>& delegate,
               const std::shared_ptr<KWForumNavigation>& navigation);
  std::shared_ptr<KWForumThreadListDatasource> datasourceForCurrentMode() const;
  // The current mode's datasource as the table's source and delegate, refreshed.
  void install(const std::shared_ptr<platform::ui::TableView>& table) const;
  std::vector<KWForumThread> selectedThreads() const;
  void selectAllThreads();

  const std::shared_ptr<KWForumThreadListDatasource>& listDatasource() const { return list_; }
  void setListDatasource(std::shared_ptr<KWForumThreadListDatasource> list) { list_ = std::move(list); }
  const std::shared_ptr<KWForumThreadListDatasource>& editDatasource() const { return edit_; }

 private:
  uint32_t mode_ = KWMyThreadsModeList;
  std::shared_ptr<KWForumThreadListDatasource> list_;
  std::shared_ptr<KWForumThreadListDatasource> edit_;
  std::shared_ptr<KWForumThreadSelectElementBuilder> editBuilder_;
};

}  // namespace tolvan
