#pragma once
// One clan as the app shows it: name, description, creation date, owner and
// the other members in the server's order. Read-only once made; a refreshed
// clan list replaces the objects instead of changing them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "store/KWChatObjectID.h"
#include "store/KWClanMemberVM.h"

namespace tolvan {

class KWClanVM {
 public:
  // A clan whose details have not arrived: only the current user, role 3.
  KWClanVM(uint32_t clanID, uint64_t currentUserID);
  // The member of role 1 becomes the owner (the last one, should there be
  // two), and is kept out of the member list.
  KWClanVM(uint32_t clanID, std::optional<std::string> clanName, std::optional<std::string> clanDescription,
           std::optional<platform::WallTime> createDate, const std::vector<KWClanMemberVM>& members);

  uint32_t clanID() const { return clanID_; }
  const std::optional<std::string>& clanName() const { return clanName_; }
  const std::optional<std::string>& clanDescription() const { return clanDescription_; }
  const std::optional<platform::WallTime>& createDate() const { return createDate_; }
  const std::optional<KWClanMemberVM>& owner() const { return owner_; }
  const std::vector<KWClanMemberVM>& clanMemberArr() const { return clanMemberArr_; }

  // The name, or "ky_clan_name_default" filled with the id.
  std::string displayName() const;
  KWChatObjectID chatObjectID() const;
  std::vector<uint64_t> memberIDArr() const;
  size_t clanMemberCount() const { return clanMemberArr_.size() + (owner_ ? 1 : 0); }
  // The name, or else the decimal id, contains the text (ignoring case).
  bool filterWithSearchString(const std::string& text) const;

  // The archive form (every field survives).
  nlohmann::json archived() const;
  // Null when the value is not a clan's archive form.
  static std::shared_ptr<KWClanVM> unarchived(const nlohmann::json& value);

 private:
  KWClanVM() = default;
  uint32_t clanID_ = 0;
  std::optional<std::string> clanName_;
  std::optional<std::string> clanDescription_;
  std::optional<platform::WallTime> createDate_;
  std::optional<KWClanMemberVM> owner_;
  std::vector<KWClanMemberVM> clanMemberArr_;
};

// Case-insensitive containment (ASCII letters fold; other text compares as written).
bool kwContainsIgnoringCase(const std::string& text, const std::string& part);

}  // namespace tolvan
