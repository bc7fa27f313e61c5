#pragma once
// The default builder of a thread list's table: the sticky threads, the
// topic card, a title row, the thread rows, the loading row and the empty
// state, from the datasource's state. Rows are kept by the thread's
// identity from one build to the next (so a row and its measured height
// survive load-more and refreshes) until the datasource forgets them on a
// new first batch. Every build replaces the root's sections: the topic and
// sticky sections follow the datasource's topic (with comments) and
// stickies, and an empty list never keeps former rows.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/KWForumTopic.h"
#include "forum/screens/KWForumThreadListDatasource.h"

namespace tolvan {

class KWForumThreadElement;
class RZSectionElement;

class KWForumThreadListElementBuilder : public KWForumThreadListElementBuilderProtocol {
 public:
  KWForumThreadListElementBuilder();
  ~KWForumThreadListElementBuilder() override;

  void buildElementsWithDatasource(KWForumThreadListDatasource& datasource) override;
  void clearCachedElements() override { threadElems_.clear(); }

  // A section with the topic card when the topic has comments, else none.
  void createTopicSection(const std::optional<KWForumTopic>& topic, KWForumThreadListDatasource& datasource);
  // A section with one row per sticky thread, else none.
  void createStickySection(const std::optional<std::vector<KWForumSticky>>& stickies,
                           KWForumThreadListDatasource& datasource);

  const std::shared_ptr<RZSectionElement>& topicSection() const { return topicSection_; }
  const std::shared_ptr<RZSectionElement>& stickySection() const { return stickySection_; }
  size_t cachedRowCount() const { return threadElems_.size(); }

 private:
  std::unordered_map<KWForumThread, std::shared_ptr<KWForumThreadElement>> threadElems_;
  std::shared_ptr<RZSectionElement> topicSection_;
  std::shared_ptr<RZSectionElement> stickySection_;
};

// The steps both builders share: the empty state (true when the build ended
// there), the loading row, the title row and the separators of the first and
// last rows. `portalGameID` is the UI stack's (0 outside a portal).
namespace kwforumlist {
uint32_t portalGameID(const KWForumThreadListDatasource& datasource);
void setTableBackground(const KWForumThreadListDatasource& datasource, bool gap);
// The logic's empty state as the list's one section, on the plain background.
void showEmptyState(KWForumThreadListDatasource& datasource);
// No logic: no sections, on the plain background.
void showNoList(KWForumThreadListDatasource& datasource);
void finishThreadRows(KWForumThreadListDatasource& datasource, std::vector<std::shared_ptr<RZElement>>& rows);
}  // namespace kwforumlist

}  // namespace tolvan
