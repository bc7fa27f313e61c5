#pragma once
// The search of the contacts tab: buddies (alias, nickname, user name or id,
// ignoring case and diacritics), then the user's discussions, then tags
// (each with its users, opened), then clans, in one section. Every shown
// object is kept by id, so a store update redraws it in place; new or
// deleted discussions and tags, and buddy list changes, search again.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactsSearchBaseDatasource.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class RZElement;

class KWContactsSearchAllDatasource : public KWContactsSearchBaseDatasource {
 public:
  explicit KWContactsSearchAllDatasource(KWScreenContext context);
  void start() override;

  Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                               const std::string& text) override;
  void didTapContactRow(RZElement& element);
  void didSelectDiscussionElement(RZElement& element);
  void didTapClanElement(RZElement& element);

  const KWUserVMMap& userMap() const { return userMap_; }
  const KWDiscussionVMMap& discussionMap() const { return discussionMap_; }
  const KWTagVMMap& tagMap() const { return tagMap_; }
  const std::unordered_map<uint32_t, std::shared_ptr<KWClanVM>>& clanMap() const { return clanMap_; }

 private:
  std::shared_ptr<RZElement> userRow(const std::shared_ptr<KWUserVM>& user);

  KWUserVMMap userMap_;
  KWDiscussionVMMap discussionMap_;
  std::unordered_set<KWChatObjectID> discussionSessionSet_;
  KWTagVMMap tagMap_;
  std::unordered_map<uint32_t, std::shared_ptr<KWClanVM>> clanMap_;
};

}  // namespace tolvan
