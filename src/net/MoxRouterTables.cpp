#include "net/MoxRouterTables.h"

namespace tolvan {

const MoxClassTable& notifyCommandToClass() {
  static const MoxClassTable table = {
      {274, "MoxDataSessionKickNotifyRequest"},    {275, "MoxDataSessionInfoNotifyRequest"},
      {294, "MoxDataUserStatusNotifyRequest"},     {296, "MoxDataUserInfoNotifyRequest"},
      {311, "MoxDataTagBuddyNotifyRequest"},       {326, "MoxDataBuddyNotifyRequest"},
      {338, "MoxDataUserKppInfoNotifyRequest"},    {340, "MoxDataUserAccountingInfoNotifyRequest"},
      {356, "MoxDataMessageNotifyRequest"},        {364, "MoxDataMessageTypeStatusNotify"},
      {366, "MoxDataMessageSessionNotifyRequest"}, {375, "MoxDataDiscussionInfoNotifyRequest"},
      {504, "MoxDataClanMessageNotifyRequest"},    {4347, "MoxDataClanChatListNotifyRequest"},
  };
  return table;
}

const MoxClassTable& commandToResponseClass() {
  static const MoxClassTable table = {
      // Connection and account.
      {256, "MoxDataLoginPrepareReply"},
      {257, "MoxDataLoginReply"},
      {259, "MoxDataLoginReply"},
      {260, "MoxDataLoginByFacebookReply"},
      {271, kEmptyPacketClass},
      {273, "MoxDataSessionKickReply"},
      {276, "MoxDataLoginInfoGetReply"},
      {277, "MoxDataLoginTokenGetReply"},
      {278, "MoxDataSessionTokenGetReply"},
      {439, "MoxDataAppOauthLoginReply"},
      {442, "MoxDataSsoKeyGetReply"},
      {464, kEmptyPacketClass},
      {465, kEmptyPacketClass},
      {466, kEmptyPacketClass},
      {467, "MoxDataFbUserInfoGetReply"},
      {501, kEmptyPacketClass},
      {511, "MoxDataIMTokenGetReply"},
      {513, "MoxDataInitInfoGetReply"},
      {515, "MoxDataUpdateFileGetReply"},
      // Users, settings and accounts.
      {289, "MoxDataUserBasicInfoListGetReply"},
      {290, "MoxDataUserMoxInfoListGetReply"},
      {291, "MoxDataUserFullInfoListGetReply"},
      {292, "MoxDataUserInfoQueryReply"},
      {293, kEmptyPacketClass},
      {295, "MoxDataUserInfoUpdateReply"},
      {298, "MoxDataUserSettingListGetReply"},
      {299, "MoxDataUserSettingSetReply"},
      {300, "MoxDataUserDataListGetReply"},
      {301, "MoxDataUserDataSetReply"},
      {302, kEmptyPacketClass},
      {337, "MoxDataUserKppInfoListGetReply"},
      {341, "MoxDataUserBuddyRecommendListGetReply"},
      {342, "MoxDataUserAccountInfoGetReply"},
      // Tags.
      {305, "MoxDataTagListGetReply"},
      {306, "MoxDataTagAddReply"},
      {307, kEmptyPacketClass},
      {308, kEmptyPacketClass},
      {309, "MoxDataTagBuddyListGetReply"},
      {310, kEmptyPacketClass},
      // Buddies.
      {321, "MoxDataBuddyUidListGetReply"},
      {322, "MoxDataBuddyInfoListGetReply"},
      {323, kEmptyPacketClass},
      {324, kEmptyPacketClass},
      {325, kEmptyPacketClass},
      // Chats. 365 has requests that await a reply; without an entry they
      // would only ever time out.
      {353, "MoxDataMessageSessionListGetReply"},
      {354, "MoxDataMessageListGetReply"},
      {355, "MoxDataMessageSendReply"},
      {357, kEmptyPacketClass},
      {358, kEmptyPacketClass},
      {359, kEmptyPacketClass},
      {360, "MoxDataMessageSessionFlagUpdateReply"},
      {361, kEmptyPacketClass},
      {363, kEmptyPacketClass},
      {365, kEmptyPacketClass},
      // Discussions.
      {368, "MoxDataDiscussionCreateReply"},
      {369, "MoxDataDiscussionInfoGetReply"},
      {370, "MoxDataDiscussionInfoModifyReply"},
      {371, "MoxDataDiscussionUidListGetReply"},
      {372, kEmptyPacketClass},
      {373, kEmptyPacketClass},
      {374, kEmptyPacketClass},
      // Requests.
      {400, kEmptyPacketClass},
      {401, "MoxDataRequestBuddyAddReply"},
      // Games: 435 likewise has a caller that awaits its reply.
      {435, "MoxDataGameUserLogListGetReply"},
      // Clans.
      {502, "MoxDataClanIdListGetReply"},
      {503, "MoxDataClanInfoListGetReply"},
      {505, kEmptyPacketClass},
      {4346, kEmptyPacketClass},
  };
  return table;
}

const MoxClassTable& udpCmdToResponseClass() {
  static const MoxClassTable table = {
      {513, "MoxDataInitInfoGetReply"},
      {515, "MoxDataUpdateFileGetReply"},
  };
  return table;
}

const MoxClassTable& errorCodeToResponseClass() {
  static const MoxClassTable table = {
      {175, "MoxDataFbConnectReply"},
  };
  return table;
}

}  // namespace tolvan
