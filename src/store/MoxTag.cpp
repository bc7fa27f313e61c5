/*
 * Finds, creates, names and searches tags, and follows the many-to-many link between tags and
 * users from both ends. The static methods query the context they are given and wrap the objects
 * found, while the member methods work on the link of one tag. New tags are inserted without a
 * save, which is left to the caller.
 */
#include "store/MoxTag.h"

#include "store/MoxFetching.h"
#include "store/MoxUser.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

MoxTag MoxTag::fetchTag(uint64_t tagID, ObjectContext& context) {
  return MoxTag(mox::fetchFirst(context, FetchRequest(kEntityName).where(key("tagID") == tagID)));
}

std::vector<MoxTag> MoxTag::fetchCurrentUserTagArr(const std::vector<uint64_t>& tagIDs,
                                                   ObjectContext& context) {
  if (tagIDs.empty()) return {};
  return mox::wrapAll<MoxTag>(mox::fetchIn(context, kEntityName, "tagID", mox::idValues(tagIDs)));
}

std::unordered_map<uint64_t, MoxTag> MoxTag::getOrCreateTags(const std::vector<uint64_t>& tagIDs,
                                                             ObjectContext& context) {
  std::unordered_map<uint64_t, MoxTag> map;
  if (tagIDs.empty()) return map;
  auto stored = mox::tryFetchIn(context, kEntityName, "tagID", mox::idValues(tagIDs));
  // A failed fetch must not pass for one that found nothing, or tags that are already stored would
  // be inserted a second time.
  if (!stored) return map;
  for (auto& o : *stored) {
    MoxTag t(o);
    map[t.tagID()] = t;
  }
  for (auto id : tagIDs) {
    // Skips stored tags and repeated ids alike: for {5, 5} the first round creates tag 5 and the
    // second finds it in the map.
    if (map.contains(id)) continue;
    MoxTag tag(context.insertNewObject(kEntityName));
    // A failed insert ends the loop, so the map can lack ids that were asked for.
    if (!tag) break;
    tag.setTagIDValue(static_cast<int64_t>(id));
    map[id] = tag;
  }
  return map;
}

std::unordered_map<uint64_t, MoxTag> MoxTag::getOrCreateTagsWithInfoDict(
    const std::map<uint64_t, std::string>& info, ObjectContext& context) {
  std::vector<uint64_t> ids;
  for (const auto& [id, name] : info) ids.push_back(id);
  auto map = getOrCreateTags(ids, context);
  for (const auto& [id, name] : info) {
    // Overwrites the name of stored tags as well as new ones. Ids that getOrCreateTags could not
    // supply are passed over.
    if (auto it = map.find(id); it != map.end()) it->second.setNameValue(name);
  }
  return map;
}

std::vector<MoxTag> MoxTag::filteredTagWithSearchString(const std::string& text, ObjectContext& context) {
  // Matches the text anywhere in the name, ignoring case and accents: "cafe" finds "Le Café".
  return mox::wrapAll<MoxTag>(mox::fetchObjects(
      context, FetchRequest(kEntityName)
                   .where(key("name").contains(text, platform::store::kCaseDiacriticInsensitive))));
}

std::vector<MoxTag> MoxTag::currentUserTagsInContext(ObjectContext& context) {
  return mox::wrapAll<MoxTag>(mox::fetchObjects(context, FetchRequest(kEntityName)));
}

std::vector<MoxUser> MoxTag::taggedUsersOfTag(uint64_t tagID, ObjectContext& context) {
  // Selects users with at least one linked tag of this id. Inside any() the key belongs to the
  // tag, not to the user.
  return mox::wrapAll<MoxUser>(mox::fetchObjects(
      context,
      FetchRequest(MoxUser::kEntityName).where(platform::store::any("taggedAs", key("tagID") == tagID))));
}

std::vector<MoxTag> MoxTag::userTaggedArr(uint64_t userID, ObjectContext& context) {
  // The same link from its other end: here the key inside any() is the user's.
  return mox::wrapAll<MoxTag>(mox::fetchObjects(
      context,
      FetchRequest(kEntityName).where(platform::store::any("taggedUsers", key("userID") == userID))));
}

std::vector<MoxUser> MoxTag::taggedUsers() const {
  return mox::wrapAll<MoxUser>(object()->toMany("taggedUsers"));
}

bool MoxTag::addTaggedUser(const MoxUser& user) {
  return object()->addToMany("taggedUsers", user.object());
}

// Cuts the link only; neither the tag nor the user is deleted here.
bool MoxTag::removeTaggedUser(const MoxUser& user) {
  return object()->removeFromMany("taggedUsers", user.object());
}

}  // namespace tolvan
