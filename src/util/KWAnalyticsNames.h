#pragma once
// The names screens give themselves for view records, and the descriptions of
// tap and switch records, as the collector expects them. Screens return their
// entry from analyticsDescription(); formatted ones are filled with
// KWAnalyticsNames::format.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tolvan::analytics {

// Screen class -> view name (a feature's own screens name themselves).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kScreenNames{{
    {"KWAboutViewController", "setting_about"},
    {"KWRegionSelectViewController", "setting_region"},
    {"KWPrivacySettingViewController", "setting_privacy"},
    {"KWFullBannerViewController", "ads"},
    {"KWMessageGroupMemberViewController", "group_members"},
    {"KWContactsSelectViewController", "contact_select"},
    {"KWChatUserSettingsViewController", "chat_option_p2p"},
    {"KWContactsGroupsViewController", "groups"},
    {"KWMyProfileViewController", "me_profile"},
    {"KWChatGroupSettingsViewController", "chat_option_discussion"},
    {"KWSettingsViewController", "me_setting"},
    {"KWContactsViewController", "contacts"},
    {"KWQRCodeScannerViewController", "scan_QR_code"},
    {"KWBlacklistUserListViewController", "setting_privacy_blacklist"},
    {"KWNotificationSettingViewController", "setting_notification"},
    {"KWFindBuddyGroupViewController", "find_buddies"},
    {"KWChatsViewController", "chats"},
    {"KWFeedbackViewController", "settings_feedback"},
    {"KWLanguageViewController", "setting_language"},
    {"KWFriendProfileViewController", "user_profile"},
    {"KWAllSearchViewController", "all_search"},
    {"KWSegmentView", "KWSegmentView"},
}};

// The chat screen: "message_group" for discussions (3) and clans (6), else "message_p2p".
inline std::string_view messageScreenName(int chatType) {
  return chatType == 3 || chatType == 6 ? "message_group" : "message_p2p";
}
// The QR code screen: share type 1 a group's code, 0 the user's own; else none.
inline std::string_view qrCodeScreenName(int shareType) {
  return shareType == 1 ? "group_QR_code" : shareType == 0 ? "me_QR_code" : "";
}

inline constexpr std::array<std::string_view, 23> kTapDescriptions{"change_region_ok",
                                                                   "message_forward",
                                                                   "popup_ads_skip",
                                                                   "popup_ads_details",
                                                                   "change_language_ok",
                                                                   "user_profile_chat",
                                                                   "me_change_nickname_ok",
                                                                   "me_change_signature_ok",
                                                                   "me_change_avatar",
                                                                   "chats_add_button",
                                                                   "chats_new",
                                                                   "chats_new_done",
                                                                   "logout",
                                                                   "delete_friend_menu_item",
                                                                   "user_profile_blacklist",
                                                                   "new_version_later",
                                                                   "new_version_update",
                                                                   "ads_skip",
                                                                   "ads_details",
                                                                   "chat_options_add_buddy",
                                                                   "feedback",
                                                                   "group_QR_code_FBshare",
                                                                   "me_QR_code_FBshare"};

// The app's own switches; a feature's own switch keeps its name beside the
// switch, in its folder.
inline constexpr std::array<std::string_view, 4> kSwitchDescriptions{
    "setting_privacy_messagefromstranger", "setting_message_preview", "setting_data_saving", "group_mute"};

// Formats with "%@" placeholders.
inline constexpr std::string_view kTapPrepaidScanQRCode = "payment_prepaid_scan_qr_code_%@";
inline constexpr std::string_view kTapPrepaidScanQRCodeSuccess = "payment_prepaid_scan_qr_code_success_%@";
inline constexpr std::string_view kTapThemeChange = "theme_change_%@";
inline constexpr std::string_view kTapGamesHomepage = "games_homepage_%@_%@";
inline constexpr std::string_view kViewMobileGameDetail = "games_mobile_games_detail_%@";

}  // namespace tolvan::analytics
