#pragma once
// "MoxTag": a named group of buddies the account holder defines.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxUser;

class MoxTag : public MoxTagBase {
 public:
  using MoxTagBase::MoxTagBase;
  MoxTag() : MoxTagBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }
  uint64_t tagID() const { return static_cast<uint64_t>(tagIDValue()); }

  static MoxTag fetchTag(uint64_t tagID, platform::store::ObjectContext& context);
  static std::vector<MoxTag> fetchCurrentUserTagArr(const std::vector<uint64_t>& tagIDs,
                                                    platform::store::ObjectContext& context);
  // The stored tags plus one new row per id without one.
  static std::unordered_map<uint64_t, MoxTag> getOrCreateTags(const std::vector<uint64_t>& tagIDs,
                                                              platform::store::ObjectContext& context);
  // As getOrCreateTags; every tag gets the name given for it.
  static std::unordered_map<uint64_t, MoxTag> getOrCreateTagsWithInfoDict(
      const std::map<uint64_t, std::string>& info, platform::store::ObjectContext& context);
  // Name contains the text, ignoring case and diacritics.
  static std::vector<MoxTag> filteredTagWithSearchString(const std::string& text,
                                                         platform::store::ObjectContext& context);
  static std::vector<MoxTag> currentUserTagsInContext(platform::store::ObjectContext& context);
  static std::vector<MoxUser> taggedUsersOfTag(uint64_t tagID, platform::store::ObjectContext& context);
  static std::vector<MoxTag> userTaggedArr(uint64_t userID, platform::store::ObjectContext& context);

  std::vector<MoxUser> taggedUsers() const;
  bool addTaggedUser(const MoxUser& user);
  bool removeTaggedUser(const MoxUser& user);
};

}  // namespace tolvan
