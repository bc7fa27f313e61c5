#pragma once
// The builder of the select modes (my threads, drafts): one section of
// checkbox rows, kept by the thread's identity until a new first batch; a
// tap checks or unchecks its row. No topic or sticky section.

#include <memory>
#include <unordered_map>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/screens/KWForumThreadListDatasource.h"

namespace tolvan {

class KWForumThreadSelectElement;

class KWForumThreadSelectElementBuilder : public KWForumThreadListElementBuilderProtocol {
 public:
  void buildElementsWithDatasource(KWForumThreadListDatasource& datasource) override;
  void clearCachedElements() override { threadElems_.clear(); }

  // The threads of the checked rows, in no particular order.
  std::vector<KWForumThread> selectedThreads() const;
  // Checks every row, then refreshes the datasource of the latest build.
  void selectAllThreads();

 private:
  std::unordered_map<KWForumThread, std::shared_ptr<KWForumThreadSelectElement>> threadElems_;
  std::weak_ptr<KWForumThreadListDatasource> datasource_;
};

}  // namespace tolvan
