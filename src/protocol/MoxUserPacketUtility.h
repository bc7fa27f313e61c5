#pragma once
// Joins the user records of the protocol to the store's user entity: version
// records for the user list requests, and received records copied field by
// field into the user they name. Records about another user change nothing.

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvan {

class MoxStoreUser;
class MoxDataUserBasicInfo;
class MoxDataUserStatus;
class MoxDataUserMoxInfo;
class MoxDataUserKppInfo;
class MoxDataUserFullInfo;

class MoxUserPacketUtility {
 public:
  // Records holding only `version` and `uid`: the store's version, 0 when it
  // holds none, so the record always carries a version.
  static std::shared_ptr<MoxDataUserBasicInfo> moxDataUserBasicVersionInfoFromMoxUser(
      const MoxStoreUser& user);
  static std::vector<std::shared_ptr<MoxDataUserBasicInfo>> moxDataUserBasicVersionInfoArrFromMoxUserArr(
      const std::vector<const MoxStoreUser*>& users);
  static std::shared_ptr<MoxDataUserMoxInfo> moxDataUserMoxVersionInfoFromMoxUser(const MoxStoreUser& user);
  static std::vector<std::shared_ptr<MoxDataUserMoxInfo>> moxDataUserMoxVersionInfoArrFromMoxUserArr(
      const std::vector<const MoxStoreUser*>& users);

  // Each does nothing when either side is null or the record's user id is not
  // the user's; otherwise writes every field it covers, an absent number as 0
  // and an absent text or byte field as null.
  static void updateMoxUserWithMoxDataUserBasicInfo(MoxStoreUser* user, const MoxDataUserBasicInfo* info);
  static void updateMoxUserWithMoxDataUserStatus(MoxStoreUser* user, const MoxDataUserStatus* status);
  static void updateMoxUserWithMoxDataUserMoxInfo(MoxStoreUser* user, const MoxDataUserMoxInfo* info);
  static void updateMoxUserWithMoxDataUserKppInfo(MoxStoreUser* user, const MoxDataUserKppInfo* info);
  // Basic and mox parts each through their own operation, with their own id
  // test; a record without `basic_info` changes nothing.
  static void updateMoxUserWithMoxDataUserFullInfo(MoxStoreUser* user, const MoxDataUserFullInfo* info);
};

}  // namespace tolvan
