/*
 * Moves a Facebook profile between its three forms: the Graph service's JSON, the object in memory
 * and the keyed archive. JSON goes through the Fields schema, while the archive is written and
 * read by hand and also carries the time of the last store.
 */
#include "account/facebook/KWFBInfoUser.h"

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBInfoMe.h"
#include "platform/facebook/FBGraphRequest.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

// The JSON key is "id", but the archive key below is "fbID"; the two are independent.
KW_JSON_SCHEMA(KWFBInfoUser::Fields, kwProperty(&KWFBInfoUser::Fields::name, "name"),
               kwProperty(&KWFBInfoUser::Fields::fbID, "id"))

KWFBInfoUser::KWFBInfoUser(platform::KeyedUnarchiver& coder) {
  fields_.name = coder.decodeString("name");
  fields_.fbID = coder.decodeString("fbID");
  lastUpdated_ = coder.decodeDate("lastUpdated");
}

// Absent values are left out. The keys must match those the unarchiving constructor reads, or a
// stored value is lost on reading.
void KWFBInfoUser::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (fields_.name) coder.encodeString(*fields_.name, "name");
  if (fields_.fbID) coder.encodeString(*fields_.fbID, "fbID");
  if (lastUpdated_) coder.encodeDate(*lastUpdated_, "lastUpdated");
}

platform::Result<std::shared_ptr<KWFBInfoUser>> KWFBInfoUser::infoFromDictionary(const nlohmann::json& json) {
  auto fields = KWJSONAdaptor::modelOfClass<Fields>(json);
  if (!fields.ok()) return fields.error();
  return std::make_shared<KWFBInfoUser>(std::move(*fields));
}

std::optional<platform::URL> KWFBInfoUser::imageURLFromFBID(const std::string& fbID) {
  return platform::facebook::FBGraphRequest::profilePictureURL(fbID);
}

void KWFBInfoUser::registerArchiveClasses() {
  // A function-local static runs its initialiser once, so repeated calls register nothing twice.
  static const bool registered = [] {
    platform::registerArchivable<KWFBInfoUser>(kArchiveClass);
    platform::registerArchivable<KWFBInfoMe>(KWFBInfoMe::kArchiveClass);
    return true;
  }();
  (void)registered;
}

}  // namespace tolvan
