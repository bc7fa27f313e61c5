/*
 * Keeps a fixed table of phrase keys with their Chinese texts in both scripts and turns one of its
 * columns into a JSON object of key to text. The table is built once and shared by later calls,
 * while the object is made anew for the language code of each call. Codes other than the two
 * Chinese ones get an empty object.
 */
#include "devserver/DemoPhrases.h"

#include <map>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// key, simplified Chinese, traditional Chinese
struct DemoPhrase {
  // Rows are filled by position, so a key or text in the wrong column still compiles. The pointers
  // refer to string literals, which last as long as the program, so nothing has to free them.
  const char* key;
  const char* hans;
  // Kept apart from the simplified text because the wording can differ and not just the
  // characters: ky_label_spin_refresh is "刷新" in one and "重新整理" in the other. Where both agree, as
  // in "取消", the text is still given twice, since the lookup does not fall back from one column to
  // the other.
  const char* hant;
};

const std::vector<DemoPhrase>& demoPhrases() {
  // A local static is built on the first call, once even when several threads call together, and
  // does not depend on the start-up order of other files. The texts must stay valid UTF-8, as
  // nlohmann::json by default throws when it dumps anything else.
  static const std::vector<DemoPhrase> phrases{
      {"ky_label_cancel", "取消", "取消"},
      {"ky_bt_cancel", "取消", "取消"},
      {"ky_label_ok", "确定", "確定"},
      {"ky_bt_ok", "确定", "確定"},
      {"ky_bt_confirm", "确认", "確認"},
      {"ky_bt_done", "完成", "完成"},
      {"ky_bt_next", "下一步", "下一步"},
      {"ky_label_next", "下一步", "下一步"},
      {"ky_label_back", "返回", "返回"},
      {"ky_bt_back", "返回", "返回"},
      {"ky_bt_send", "发送", "傳送"},
      {"ky_label_save", "保存", "儲存"},
      {"ky_label_edit", "编辑", "編輯"},
      {"ky_label_search", "搜索", "搜尋"},
      {"ky_label_retry", "重试", "重試"},
      {"ky_label_spin_refresh", "刷新", "重新整理"},
      {"ky_label_loading", "加载中…", "載入中…"},
      {"ky_hud_loading", "加载中...", "載入中..."},
      {"ky_label_copy", "复制", "複製"},
      {"ky_label_forward", "转发", "轉寄"},
      {"ky_label_delete", "删除", "刪除"},
      {"ky_action_yes", "是", "是"},
      {"ky_action_no", "否", "否"},
      {"ky_label_skip", "跳过", "跳過"},
      {"ky_label_later", "稍后", "稍後"},
      {"ky_label_update", "更新", "更新"},
      {"ky_label_chats", "聊天", "聊天"},
      {"ky_title_chats", "聊天", "聊天"},
      {"ky_title_contacts", "联系人", "聯絡人"},
      {"ky_title_groups", "群组", "群組"},
      {"ky_title_group_chats", "群聊", "群聊"},
      {"ky_popover_new_chat", "新聊天", "新聊天"},
      {"ky_textview_hint", "输入消息", "輸入訊息"},
      {"ky_label_system_message", "系统消息", "系統訊息"},
      {"ky_label_is_typing", "正在输入...", "正在輸入..."},
      {"ky_label_request_accept", "接受", "接受"},
      {"ky_label_request_decline", "拒绝", "拒絕"},
      {"ky_label_request_accepted", "已接受", "已接受"},
      {"ky_label_request_declined", "已拒绝", "已拒絕"},
      {"ky_label_yesterday", "昨天", "昨天"},
      {"ky_tab_home", "首页", "首頁"},
      {"ky_tab_me", "我", "我"},
      {"ky_title_me", "我", "我"},
      {"ky_title_settings", "设置", "設定"},
      {"ky_label_language", "语言", "語言"},
      {"ky_label_region", "地区", "地區"},
      {"ky_label_choose_region", "选择地区", "選擇地區"},
      {"ky_label_account", "账号", "帳號"},
      {"ky_label_privacy", "隐私", "隱私"},
      {"ky_title_privacy", "隐私", "隱私"},
      {"ky_label_about", "关于", "關於"},
      {"ky_title_about", "关于", "關於"},
      {"ky_label_logout", "退出登录", "登出"},
      {"ky_label_nickname", "昵称", "暱稱"},
      {"ky_label_signature", "个性签名", "個性簽名"},
      {"ky_label_user_id", "用户 ID", "用戶 ID"},
      {"ky_label_my_games", "我的游戏", "我的遊戲"},
      {"ky_bt_details", "查看详情", "查看詳情"},
      {"ky_title_my_profile", "我的资料", "我的資料"},
      {"ky_title_profile", "资料", "資料"},
      {"ky_push_notifs", "推送通知", "推播通知"},
      {"ky_label_notification_sound", "声音", "聲音"},
      {"ky_label_show_preview", "显示预览", "顯示預覽"},
      {"ky_label_notification_setting_on", "开", "開"},
      {"ky_label_notification_setting_off", "关", "關"},
      {"ky_data_saving", "省流量", "節省流量"},
      {"ky_day_mode", "日间", "日間"},
      {"ky_night_mode", "夜间", "夜間"},
      {"ky_title_feedback", "意见反馈", "意見回饋"},
      {"ky_title_blacklist", "黑名单", "黑名單"},
      {"ky_privacy_policy", "隐私政策", "隱私權政策"},
      {"ky_terms_of_service", "服务条款", "服務條款"},
      {"ky_tags", "标签", "標籤"},
      {"ky_title_qr_code", "二维码", "QR 碼"},
      {"ky_qrcode_title_my", "我的二维码", "我的 QR 碼"},
      {"ky_lbl_qrcode_scan_my_code", "我的二维码", "我的 QR 碼"},
      {"ky_action_add_buddy", "添加好友", "加為好友"},
      {"ky_action_add_buddies", "添加好友", "加好友"},
      {"ky_title_find_buddies", "查找好友", "尋找好友"},
      {"ky_action_block", "屏蔽", "封鎖"},
      {"ky_action_unblock", "取消屏蔽", "解除封鎖"},
      {"ky_action_blacklist", "加入黑名单", "加入黑名單"},
      {"ky_action_unblacklist", "移出黑名单", "移出黑名單"},
      {"ky_action_delete", "删除好友", "刪除好友"},
      {"ky_action_chat", "聊天", "聊天"},
      {"ky_label_group_members", "群成员", "群組成員"},
      {"ky_label_quit_group", "退出群组", "退出群組"},
      {"ky_title_chat_option", "聊天选项", "聊天選項"},
      {"ky_action_label_mute", "免打扰", "靜音"},
      {"ky_label_mark_all_read", "全部标为已读", "全部標為已讀"},
      {"ky_label_status_online", "在线", "線上"},
      {"ky_label_status_offline", "离线", "離線"},
      {"ky_bt_login", "登录", "登入"},
      {"ky_login_guest", "以游客身份登录", "以訪客身分登入"},
      {"ky_label_login_with_fb", "使用 Facebook 登录", "使用 Facebook 登入"},
      {"ky_label_forgot_password", "忘记密码？", "忘記密碼？"},
      {"ky_no_account", "还没有账号？", "還沒有帳號？"},
      {"ky_title_signup", "注册", "註冊"},
      {"ky_hint_password", "密码", "密碼"},
      {"ky_label_password", "密码", "密碼"},
      {"ky_label_mobile_number", "手机号码", "手機號碼"},
      {"ky_title_select_country", "选择国家", "選擇國家"},
      {"ky_live_entry", "直播", "直播"},
      {"ky_error_unknown", "出错了。", "發生錯誤。"},
  };
  return phrases;
}

}  // namespace

nlohmann::json demoPhraseTranslation(const std::string& code) {
  // Made an object explicitly: a default json value is null and would be written as `null` instead
  // of `{}` for a language without texts.
  nlohmann::json out = nlohmann::json::object();
  // The match is exact and minds the case: "zh", "zh-hans" and "en" return the empty object.
  if (code != "zh-Hans" && code != "zh-Hant") return out;
  const bool simplified = code == "zh-Hans";
  // For ky_bt_send this stores "发送" under zh-Hans and "傳送" under zh-Hant. Assignment by key means
  // that a repeated row would silently replace the earlier one. The order of the rows does not
  // show in the result, as the object sorts its keys.
  for (const auto& p : demoPhrases()) out[p.key] = simplified ? p.hans : p.hant;
  return out;
}

}  // namespace devserver
