/*
 * Finds and creates user rows in an object context, and keeps two small dictionaries, versions and
 * client sessions, inside each row as JSON blobs. Lookups go through the mox fetch helpers and
 * wrap the rows they return. A dictionary setter writes its blob whole, while a getter on a row
 * whose blob is null writes an empty one, so even a read can leave the row changed. showLocalNotif
 * builds on the session dictionary and falls back to the row's own status.
 */
#include "store/MoxUser.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/foundation/BoundedJSON.h"
#include "protocol/MoxDataClientSessionInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "store/MoxBuddyList.h"
#include "store/MoxFetching.h"
#include "store/MoxTag.h"
#include "util/JSONNumbers.h"

namespace tolvan {

using platform::store::Bytes;
using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

namespace {

// The blobs are JSON objects; only this class reads them. A blob that does
// not parse reads as an empty dictionary.
nlohmann::json readBlob(const Bytes& blob) {
  // A failed parse becomes a JSON null, which is not an object, so it takes the same empty-object
  // path as a blob holding an array or a number.
  auto j = platform::parseBoundedJSON(blob).value_or(nullptr);
  return j.is_object() ? j : nlohmann::json::object();
}

Bytes writeBlob(const nlohmann::json& j) {
  auto text = j.dump();
  return Bytes(text.begin(), text.end());
}

}  // namespace

MoxUser MoxUser::fetchUser(uint64_t userID, ObjectContext& context) {
  auto found = mox::fetchObjects(context, FetchRequest(kEntityName).where(key("userID") == userID));
  return found.empty() ? MoxUser() : MoxUser(found.back());
}

MoxUser MoxUser::getOrCreateUser(uint64_t userID, ObjectContext* context) {
  if (!context) return {};
  auto found = mox::tryFetch(*context, FetchRequest(kEntityName).where(key("userID") == userID));
  if (!found) return {};  // inserting now could add a second row for a stored id
  if (!found->empty()) return MoxUser(found->back());
  MoxUser user(context->insertNewObject(kEntityName));
  if (user) user.setUserIDValue(static_cast<int64_t>(userID));
  return user;
}

std::vector<MoxUser> MoxUser::getOrCreateUserArr(const std::vector<uint64_t>& userIDs,
                                                 ObjectContext& context) {
  if (userIDs.empty()) return {};
  auto stored = mox::tryFetchIn(context, kEntityName, "userID", mox::idValues(userIDs));
  if (!stored) return {};  // inserting now could add a second row for a stored id
  auto users = mox::wrapAll<MoxUser>(*stored);
  // Starts with the stored ids and grows with each insert, so one test covers both stored and
  // repeated ids: with 7 stored, {5, 7, 5} inserts 5, skips 7, then skips the second 5.
  std::unordered_set<uint64_t> have;
  for (const auto& u : users) have.insert(u.userID());
  for (auto id : userIDs) {
    if (!have.insert(id).second) continue;
    MoxUser user(context.insertNewObject(kEntityName));
    if (!user) break;  // the read-only context
    user.setUserIDValue(static_cast<int64_t>(id));
    users.push_back(user);
  }
  return users;
}

std::unordered_map<uint64_t, MoxUser> MoxUser::fetchUserArrMap(const std::vector<uint64_t>& userIDs,
                                                               ObjectContext& context) {
  std::unordered_map<uint64_t, MoxUser> map;
  if (userIDs.empty()) return map;
  for (auto& o : mox::fetchIn(context, kEntityName, "userID", mox::idValues(userIDs))) {
    MoxUser u(o);
    // Of several rows with one id the last fetched wins, as in fetchUser; an id without a row gets
    // no entry.
    map[u.userID()] = u;
  }
  return map;
}

std::vector<uint64_t> MoxUser::fetchNoBasicInfoBuddyIDArrContext(ObjectContext& context) {
  std::vector<uint64_t> ids;
  for (auto& o : mox::fetchObjects(
           context, FetchRequest(kEntityName)
                        .where(key("partOfBuddyList").hasValue() && key("basicInfoVersion") == 0))) {
    ids.push_back(MoxUser(o).userID());
  }
  return ids;
}

void MoxUser::resetUserStatusesWithContext(ObjectContext& context, uint64_t currentUserID) {
  // Rows already at 0 are left out of the fetch, so they get no write that alters nothing.
  for (auto& o : mox::fetchObjects(
           context, FetchRequest(kEntityName).where(key("userID") != currentUserID && key("status") != 0))) {
    MoxUser(o).setStatusValue(0);
  }
}

std::map<std::string, uint32_t> MoxUser::versionDictionary() const {
  auto blob = object()->value("versionBlob");
  if (blob.isNull()) {
    object()->setValue("versionBlob", writeBlob(nlohmann::json::object()));
    return {};
  }
  std::map<std::string, uint32_t> out;
  auto dict = readBlob(blob.bytes());
  for (auto& [k, v] : dict.items()) {
    // Only a non-negative whole number that fits 32 bits gets in; any other member is skipped by
    // itself, and the rest still load.
    if (auto version = v.is_number_unsigned() ? jsonInteger<uint32_t>(v) : std::nullopt) out[k] = *version;
  }
  return out;
}

std::optional<uint32_t> MoxUser::version(const char* key) const {
  auto dict = versionDictionary();
  auto it = dict.find(key);
  if (it == dict.end()) return std::nullopt;
  return it->second;
}

// Reads, changes and rewrites the whole dictionary, so the other versions are kept; a member that
// versionDictionary skipped is not carried into the new blob.
void MoxUser::setVersion(const char* key, std::optional<uint32_t> v) {
  auto dict = versionDictionary();
  if (v) {
    dict[key] = *v;
  } else {
    dict.erase(key);
  }
  object()->setValue("versionBlob", writeBlob(nlohmann::json(dict)));
}

std::map<uint32_t, MoxClientSessionInfo> MoxUser::clientSessionDictionary() const {
  auto blob = object()->value("clientSessionBlob");
  if (blob.isNull()) {
    object()->setValue("clientSessionBlob", writeBlob(nlohmann::json::object()));
    return {};
  }
  std::map<uint32_t, MoxClientSessionInfo> out;
  auto dict = readBlob(blob.bytes());
  for (auto& [k, member] : dict.items()) {
    // Lambdas capture no structured binding in every compiler this builds with.
    auto& v = member;
    if (!v.is_object()) continue;
    MoxClientSessionInfo info;
    // A damaged blob's member of another type reads as 0.
    auto number = [&v](const char* key) -> uint32_t {
      auto it = v.find(key);
      return it != v.end() && it->is_number_unsigned() ? jsonInteger<uint32_t>(*it).value_or(0u) : 0u;
    };
    info.clientType = number("client_type");
    if (auto d = v.find("device_id"); d != v.end() && d->is_array()) {
      for (auto& b : *d) {
        // An element that is no byte is dropped and the later ones move up: [1, 256, 2] reads as
        // {1, 2}.
        if (auto byte = b.is_number_unsigned() ? jsonInteger<uint8_t>(b) : std::nullopt)
          info.deviceId.push_back(*byte);
      }
    }
    // Stays empty when missing or too large, where the other numbers read as 0, because 0 is
    // itself a status (offline) and showLocalNotif treats having no status differently.
    if (auto s = v.find("client_status"); s != v.end() && s->is_number_unsigned())
      info.clientStatus = jsonInteger<uint32_t>(*s);
    info.loginTime = number("login_time");
    info.logoutTime = number("logout_time");
    char* end = nullptr;
    unsigned long cls = std::strtoul(k.c_str(), &end, 10);
    // The key must be read to its end as a number. The upper bound is tested before the cast,
    // which would otherwise turn 4294967296 into class 0.
    if (end && *end == '\0' && !k.empty() && cls <= UINT32_MAX)
      out[static_cast<uint32_t>(cls)] = std::move(info);
  }
  return out;
}

void MoxUser::updateClientSessionInfo(const std::vector<MoxClientSessionInfo>& sessions) {
  nlohmann::json dict = nlohmann::json::object();
  for (const auto& s : sessions) {
    nlohmann::json entry = {{"client_type", s.clientType},
                            {"device_id", s.deviceId},
                            {"login_time", s.loginTime},
                            {"logout_time", s.logoutTime}};
    // Left out when absent, so that reading it back gives no status rather than offline.
    if (s.clientStatus) entry["client_status"] = *s.clientStatus;
    // The shift puts types 0 and 512 in class 0 and type 4097 in class 1; assigning to the same
    // key is what lets the later session win.
    dict[std::to_string(s.clientType >> 12)] = std::move(entry);
  }
  object()->setValue("clientSessionBlob", writeBlob(dict));
}

void MoxUser::updateClientSessionInfo(
    const std::vector<std::shared_ptr<MoxDataClientSessionInfo>>& sessions) {
  std::vector<MoxClientSessionInfo> plain;
  for (const auto& s : sessions) {
    if (!s) continue;
    MoxClientSessionInfo info;
    // A missing client type becomes 0 and so counts as class 0, the desktop and web class.
    info.clientType = s->clientType().value_or(0);
    info.deviceId = s->deviceId().value_or(std::vector<uint8_t>{});
    if (s->clientStatus()) info.clientStatus = s->clientStatus()->status();
    info.loginTime = s->loginTime().value_or(0);
    info.logoutTime = s->logoutTime().value_or(0);
    plain.push_back(std::move(info));
  }
  updateClientSessionInfo(plain);
}

bool MoxUser::showLocalNotif() const {
  auto allowed = [](uint32_t s) {
    return s == kStatusOffline || s == kStatusPcAway || s == kStatusMobileInactive ||
           s == kStatusMobileActive || s == kStatusMobileAppearOffline;
  };
  auto sessions = clientSessionDictionary();
  // Among the sessions only class 0 is consulted. If it has a status, that alone decides;
  // otherwise the row's own status does, and a null one means show. A desktop client online
  // (0x220A) thus silences this device even when the row's own status is offline.
  if (auto it = sessions.find(0); it != sessions.end() && it->second.clientStatus) {
    return allowed(*it->second.clientStatus);
  }
  auto own = object()->value("status");
  if (!own.isNull()) return allowed(static_cast<uint32_t>(own.toInt64()));
  return true;
}

MoxBuddyList MoxUser::partOfBuddyList() const {
  return MoxBuddyList(object()->toOne("partOfBuddyList"));
}

bool MoxUser::isBuddy() const {
  return !object()->value("partOfBuddyList").isNull();
}

std::vector<MoxTag> MoxUser::taggedAs() const {
  return mox::wrapAll<MoxTag>(object()->toMany("taggedAs"));
}

}  // namespace tolvan
