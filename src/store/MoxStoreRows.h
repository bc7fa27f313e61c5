/*
 * Adapts user, discussion and buddy list rows to the interfaces that the protocol converters write
 * to, so that a converter needs to know nothing of the store. Each adapter holds one entity
 * wrapper and passes calls on to it. Numbers go through the typed accessors with a cast between
 * unsigned and signed, while optional text and bytes are set by attribute name, so that a missing
 * value clears the attribute.
 */
#pragma once
// The store rows as the protocol converters see them: the converters set
// fields from protocol messages through these and never save.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/MoxStoreBuddyList.h"
#include "protocol/MoxStoreDiscussion.h"
#include "protocol/MoxStoreUser.h"
#include "store/MoxBuddyList.h"
#include "store/MoxDiscussion.h"
#include "store/MoxUser.h"

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class MoxStoreUserRow : public MoxStoreUser {
 public:
  explicit MoxStoreUserRow(MoxUser user) : user_(std::move(user)) {}
  // Gives the caller the wrapped row back, to go on working with it after a conversion.
  const MoxUser& user() const { return user_; }

  std::int64_t userIDValue() const override { return user_.userIDValue(); }
  // The cast undoes the one in the setter, so versions above 2147483647 survive the signed column:
  // 4294967295 is stored as -1 and read here as 4294967295 again.
  std::uint32_t basicInfoVersionValue() const override {
    return std::uint32_t(user_.basicInfoVersionValue());
  }
  std::uint32_t moxInfoVersionValue() const override { return std::uint32_t(user_.moxInfoVersionValue()); }
  void setBasicInfoVersion(std::uint32_t value) override { user_.setBasicInfoVersionValue(int32_t(value)); }
  // std::nullopt clears the stored username, while an empty string is stored as a string.
  void setUsername(std::optional<std::string> value) override { set("username", std::move(value)); }
  void setNickname(std::optional<std::string> value) override { set("nickname", std::move(value)); }
  void setAvatarID(std::optional<std::vector<std::uint8_t>> value) override;
  void setStatus(std::uint32_t value) override { user_.setStatusValue(int32_t(value)); }
  void setMoxInfoVersion(std::uint32_t value) override { user_.setMoxInfoVersionValue(int32_t(value)); }
  void setSignature(std::optional<std::string> value) override { set("signature", std::move(value)); }
  void setEnergy(std::uint32_t value) override { user_.setEnergyValue(int32_t(value)); }
  void setEnergyLimit(std::uint32_t value) override { user_.setEnergyLimitValue(int32_t(value)); }
  void setGender(std::uint32_t value) override { user_.setGenderValue(int32_t(value)); }
  void setBirthday(std::optional<std::string> value) override { set("birthday", std::move(value)); }
  void setLocation(std::optional<std::string> value) override { set("location", std::move(value)); }
  void setRename(std::optional<std::string> value) override { set("rename", std::move(value)); }

 private:
  // name has to match a row of the user attributes in MoxModel.h exactly, as the compiler cannot
  // check it.
  void set(const char* name, std::optional<std::string> value);
  MoxUser user_;
};

class MoxStoreDiscussionRow : public MoxStoreDiscussion {
 public:
  // The row and the context it belongs to (where the owner's rows are made).
  MoxStoreDiscussionRow(MoxDiscussion discussion, platform::store::ObjectContext& context)
      : discussion_(std::move(discussion)), context_(context) {}

  std::int64_t discussionIDValue() const override { return discussion_.discussionIDValue(); }
  void setName(std::optional<std::string> value) override;
  // The owner is not an attribute of the discussion entity, so this goes through the entity's own
  // operation, which is given the context to work in.
  void setOwner(std::uint64_t ownerUid) override { discussion_.setOwner(ownerUid, context_); }
  void setMaxMemberCount(std::uint32_t value) override { discussion_.setMaxMemberCountValue(int32_t(value)); }
  void setFlag(std::uint32_t value) override { discussion_.setFlagValue(int32_t(value)); }
  void setInfoVersion(std::uint32_t value) override { discussion_.setInfoVersionValue(int32_t(value)); }

 private:
  MoxDiscussion discussion_;
  // Held by reference, so the context must outlive this adapter.
  platform::store::ObjectContext& context_;
};

// Passes on two of the three versions a buddy list stores; buddyListVersion cannot be set through
// this adapter.
class MoxStoreBuddyListRow : public MoxStoreBuddyList {
 public:
  explicit MoxStoreBuddyListRow(MoxBuddyList list) : list_(std::move(list)) {}
  void setBuddyAttributeVersion(std::uint32_t value) override {
    list_.setBuddyAttributeVersionValue(int32_t(value));
  }
  void setBuddyUserBasicVersion(std::uint32_t value) override {
    list_.setBuddyUserBasicVersionValue(int32_t(value));
  }

 private:
  MoxBuddyList list_;
};

}  // namespace tolvan
