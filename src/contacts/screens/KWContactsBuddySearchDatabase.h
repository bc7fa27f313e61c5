#pragma once
// The search over a list of users, by default the buddies in the buddy
// manager's order: a user matches when the text occurs, ignoring letter case
// but not diacritics, in the alias, the nickname, the user name or the
// decimal user id. Matches are plain user rows in list order. The base of
// the blacklist, member-list and picker searches, which replace the list.
// Follows the buddy list (searches again), buddy chat flags and stored user
// updates (redraws the shown users in place).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contacts/screens/KWContactsSearchBaseDatasource.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class RZElement;

class KWContactsBuddySearchDatabase : public KWContactsSearchBaseDatasource {
 public:
  explicit KWContactsBuddySearchDatabase(KWScreenContext context);
  void start() override;

  // The user match rule (an empty text matches nobody).
  static bool isUser(const KWUserVM& user, const std::string& text);
  // The buddies again, then a new search.
  void freshFetch();
  const std::vector<std::shared_ptr<KWUserVM>>& buddies() const { return buddies_; }
  const std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>>& buddyMap() const { return buddyMap_; }

  KWContactsSearchContent fetchDatasourceContent() override;
  Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                               const std::string& text) override;
  void didTapContactRow(RZElement& element);

 private:
  std::vector<std::shared_ptr<KWUserVM>> buddies_;
  std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>> buddyMap_;
};

}  // namespace tolvan
