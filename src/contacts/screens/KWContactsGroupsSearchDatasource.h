#pragma once
// The searches of groups: the groups screen's (the user's discussions and
// clans together, by display name, compared as plain text) and the
// clans-only search. Shown discussions are kept by id and redrawn in place
// on store updates and mute changes; new or deleted discussions and clan
// list changes search again.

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

class KWContactsGroupsSearchDatasource : public KWContactsSearchBaseDatasource {
 public:
  explicit KWContactsGroupsSearchDatasource(KWScreenContext context);
  void start() override;
  Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                               const std::string& text) override;
  void didSelectDiscussionElement(RZElement& element);
  void didSelectClanElement(RZElement& element);

  const KWDiscussionVMMap& discussionMap() const { return discussionMap_; }

 private:
  KWDiscussionVMMap discussionMap_;
  std::unordered_set<KWChatObjectID> discussionSessionSet_;
};

class KWContactsClanSearchDatasource : public KWContactsSearchBaseDatasource {
 public:
  explicit KWContactsClanSearchDatasource(KWScreenContext context);
  Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                               const std::string& text) override;
  void didSelectClanElement(RZElement& element);

 private:
  std::unordered_map<uint32_t, std::shared_ptr<KWClanVM>> clanMap_;
};

}  // namespace tolvan
