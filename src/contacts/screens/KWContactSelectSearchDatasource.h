#pragma once
// The picker's search: over the buddies and the tags (its own fetch) or over
// the entries the picker hands it. A user matches as in the buddy search;
// fixed users never show; a tag whose name matches shows opened with its
// users (fixed users left out), a tag left without users not at all. Rows
// are ticked for the selection the picker hands over.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactsBuddySearchDatabase.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class RZElement;

class KWContactSelectSearchDatasource : public KWContactsBuddySearchDatabase {
 public:
  explicit KWContactSelectSearchDatasource(KWScreenContext context);
  void start() override;

  // The picker's own list: the search stops fetching it.
  void setDatasourceEntries(KWContactsSearchContent entries);
  bool superFetch() const { return superFetch_; }
  void setSuperFetch(bool superFetch);
  void setInitialUsers(std::vector<std::shared_ptr<KWUserVM>> users) { initialUsers_ = std::move(users); }
  void setSelectedUsers(std::vector<std::shared_ptr<KWUserVM>> users) { selectedUsers_ = std::move(users); }
  // The maps of the current list.
  void populateUpdateFields(const KWContactsSearchContent& list);

  KWContactsSearchContent fetchDatasourceContent() override;
  Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                               const std::string& text) override;
  void didTapCell(RZElement& element);

  const KWUserVMMap& userMap() const { return userMap_; }
  const KWTagVMMap& tagMap() const { return tagMap_; }

 private:
  void fetchOwnList();
  bool isInitial(uint64_t userID) const;
  bool isSelected(uint64_t userID) const;
  std::shared_ptr<RZElement> selectRow(const std::shared_ptr<KWUserVM>& user);

  std::optional<KWContactsSearchContent> datasourceEntries_;
  std::optional<KWContactsSearchContent> fetchedDatasourceItem_;
  bool superFetch_ = false;
  std::vector<std::shared_ptr<KWUserVM>> initialUsers_;
  std::vector<std::shared_ptr<KWUserVM>> selectedUsers_;
  KWUserVMMap userMap_;
  KWTagVMMap tagMap_;
};

}  // namespace tolvan
