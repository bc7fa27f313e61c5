/*
 * Builds a clan either as a placeholder, from full details or from its archived JSON, and answers
 * name, search and member questions from those fields. Both the detailed constructor and
 * unarchived sort members by role, so the owner stays out of the member list. Archiving joins the
 * two again, and reading back drops a damaged optional part but refuses a clan without a usable
 * id.
 */
#include "store/KWClanVM.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "store/MoxChat.h"
#include "util/JSONNumbers.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

std::string clanVMFolded(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of non-ASCII text can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Drops the part below a second, so a date of 1.9 s is archived as 1.
int64_t clanVMSecondsOf(platform::WallTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

bool kwContainsIgnoringCase(const std::string& text, const std::string& part) {
  // An empty part is found in every text, so it gives true.
  return clanVMFolded(text).find(clanVMFolded(part)) != std::string::npos;
}

KWClanVM::KWClanVM(uint32_t clanID, uint64_t currentUserID) : clanID_(clanID) {
  clanMemberArr_.emplace_back(currentUserID, KWClanMemberVM::kRolePlaceholder);
}

KWClanVM::KWClanVM(uint32_t clanID, std::optional<std::string> clanName,
                   std::optional<std::string> clanDescription, std::optional<platform::WallTime> createDate,
                   const std::vector<KWClanMemberVM>& members)
    : clanID_(clanID),
      clanName_(std::move(clanName)),
      clanDescription_(std::move(clanDescription)),
      createDate_(createDate) {
  // With {1,1}, {2,2}, {3,1}, {4,2} the owner is first 1 and then 3, and the list holds 2 and 4.
  // The replaced owner 1 appears in neither.
  for (const auto& m : members) {
    if (m.role() == KWClanMemberVM::kRoleOwner)
      owner_ = m;
    else
      clanMemberArr_.push_back(m);
  }
}

std::string KWClanVM::displayName() const {
  if (clanName_ && !clanName_->empty()) return *clanName_;
  return formatPhrase(localizedPhrase("ky_clan_name_default"), {PhraseArg(std::to_string(clanID_))});
}

KWChatObjectID KWClanVM::chatObjectID() const {
  return KWChatObjectID(clanID_, MoxChat::kTypeClan);
}

std::vector<uint64_t> KWClanVM::memberIDArr() const {
  std::vector<uint64_t> ids;
  ids.reserve(clanMemberArr_.size());
  for (const auto& m : clanMemberArr_) ids.push_back(m.memberID());
  return ids;
}

bool KWClanVM::filterWithSearchString(const std::string& text) const {
  if (clanName_ && kwContainsIgnoringCase(*clanName_, text)) return true;
  // The id is matched as digits anywhere, so "12" finds clan 4123.
  return std::to_string(clanID_).find(text) != std::string::npos;
}

nlohmann::json KWClanVM::archived() const {
  nlohmann::json members = nlohmann::json::array();
  // Each member becomes a two-element array [id, role], the shape unarchived insists on. The owner
  // needs no mark of its own, since role 1 identifies it.
  auto add = [&](const KWClanMemberVM& m) { members.push_back({m.memberID(), m.role()}); };
  if (owner_) add(*owner_);
  for (const auto& m : clanMemberArr_) add(m);
  nlohmann::json out{{"clanID", clanID_}, {"members", members}};
  if (clanName_) out["clanName"] = *clanName_;
  if (clanDescription_) out["clanDescription"] = *clanDescription_;
  if (createDate_) out["createDate"] = clanVMSecondsOf(*createDate_);
  return out;
}

std::shared_ptr<KWClanVM> KWClanVM::unarchived(const nlohmann::json& v) {
  const auto clanID = jsonIntegerAt<uint32_t>(v, "clanID");
  // The id must be known to be present before v["clanID"] is read, since indexing a const JSON
  // object with a missing key is undefined.
  if (!clanID || !v["clanID"].is_number_unsigned()) return nullptr;
  auto clan = std::shared_ptr<KWClanVM>(new KWClanVM());
  clan->clanID_ = *clanID;
  if (v.contains("clanName") && v["clanName"].is_string()) clan->clanName_ = v["clanName"].get<std::string>();
  if (v.contains("clanDescription") && v["clanDescription"].is_string())
    clan->clanDescription_ = v["clanDescription"].get<std::string>();
  // Seconds past what a wall time's nanoseconds hold are a damaged date.
  constexpr int64_t kMaxSeconds = 9'000'000'000;
  // The limit of 9,000,000,000 s is 9e18 ns, just under the 64-bit maximum of about 9.22e18. A
  // date outside it is left unset and the clan is still returned.
  if (auto date = jsonIntegerAt<int64_t>(v, "createDate");
      date && v["createDate"].is_number_integer() && *date<kMaxSeconds&& * date> - kMaxSeconds)
    clan->createDate_ = platform::WallTime(std::chrono::seconds(*date));
  if (v.contains("members") && v["members"].is_array()) {
    for (const auto& m : v["members"]) {
      if (!m.is_array() || m.size() != 2 || !m[0].is_number_unsigned() || !m[1].is_number_unsigned())
        continue;
      const auto role = jsonInteger<uint32_t>(m[1]);
      // A role that does not fit 32 bits skips the member. Wrapped, 4294967297 would become 1 and
      // make that member the owner.
      if (!role) continue;
      KWClanMemberVM member(m[0].get<uint64_t>(), *role);
      if (member.role() == KWClanMemberVM::kRoleOwner)
        clan->owner_ = member;
      else
        clan->clanMemberArr_.push_back(member);
    }
  }
  return clan;
}

}  // namespace tolvan
