// The account's settings on the messenger: the flag words (299 sets some of
// them, raising the setting version, and the account's other connections get
// the sync of the request) and the devices' push tokens (365: a valid token
// is kept per device id, an invalid one withdraws it).
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataMessageNotifyTokenSetRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingSetReply.h"
#include "protocol/MoxDataUserSettingSetRequest.h"

namespace devserver {
namespace {

constexpr std::uint32_t kCmdUserSettingSet = 299;
constexpr std::uint32_t kCmdNotifyTokenSet = 365;
constexpr std::uint32_t kCmdRequestSync = 496;
constexpr std::uint32_t kUserDirectorySettingsInvalidArgument = 3;
constexpr std::uint32_t kTokenStatusValid = 1;
constexpr std::uint32_t kTokenStatusInvalid = 2;

std::vector<std::uint8_t> userDirectorySettingsBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string userDirectorySettingsStringOf(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

// The sync envelope of a settings change, as the account's connections get it.
std::string settingSync(std::uint64_t id, const std::string& requestBody, const std::string& replyBody) {
  // Both headers carry the caller's id and the same command, and differ in command type (2 for the
  // request, 3 for the reply) and in the result, which the reply alone has. Result 0 is also what
  // the 299 handler answers on success.
  auto requestHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  requestHeader->setAnId(id);
  requestHeader->setCommand(kCmdUserSettingSet);
  requestHeader->setCommandType(2);
  auto replyHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  replyHeader->setAnId(id);
  replyHeader->setCommand(kCmdUserSettingSet);
  replyHeader->setCommandType(3);
  replyHeader->setResult(0);
  tolvan::MoxDataRequestSyncRequest sync;
  sync.setRequestHeader(requestHeader);
  sync.setRequestBody(userDirectorySettingsBytesOf(requestBody));
  sync.setReplyHeader(replyHeader);
  sync.setReplyBody(userDirectorySettingsBytesOf(replyBody));
  return userDirectorySettingsStringOf(sync.convertToData());
}

// Applies the request's settings; the reply body, or nullopt when the
// request names no setting type.
std::optional<std::string> applySettings(UserDirectory::Account& account,
                                         const tolvan::MoxDataUserSettingSetRequest& ask) {
  if (ask.settings().empty()) return std::nullopt;
  // The whole list is checked before the first write, so one bad entry leaves the account as it
  // was: with types {1, none}, not even type 1 is stored.
  for (const auto& setting : ask.settings())
    if (!setting || !setting->type()) return std::nullopt;
  // A setting without a value is stored as 0, and a type named twice keeps the later value.
  for (const auto& setting : ask.settings())
    account.settings[*setting->type()] = setting->value().value_or(0);
  // Raised once per request, however many settings it holds and even if no value differs: at
  // version 4, three settings lead to 5.
  ++account.settingVersion;
  tolvan::MoxDataUserSettingSetReply reply;
  reply.setSettingVersion(account.settingVersion);
  return userDirectorySettingsStringOf(reply.convertToData());
}

}  // namespace

// The handlers capture a copy of state_ rather than this. The messenger is captured as a bare
// pointer, so it has to be alive whenever the 299 handler runs.
void UserDirectory::installSettingHandlers(Messenger& messenger) {
  auto st = state_;
  Messenger* m = &messenger;
  messenger.setHandler(
      kCmdUserSettingSet, [st, m](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
        tolvan::MoxDataUserSettingSetRequest ask;
        if (r.uid == 0 || !ask.parseFromData(userDirectorySettingsBytesOf(r.body)))
          return Messenger::Reply{kUserDirectorySettingsInvalidArgument, {}};
        std::optional<std::string> reply;
        {
          // One lock covers the log entry, the change and the new version, so requests running at
          // once get distinct versions. It ends before pushToUser, which therefore runs without
          // the state's mutex.
          std::lock_guard lock(st->mutex);
          // Logged before applySettings judges the list: a request refused there is still
          // recorded, one that does not parse is not.
          st->requests[kCmdUserSettingSet].push_back({r.uid});
          reply = applySettings(st->accounts[r.uid], ask);
        }
        if (!reply) return Messenger::Reply{kUserDirectorySettingsInvalidArgument, {}};
        // The sync repeats the request's body byte for byte under its id. The requester has the
        // new version from the reply, so its connection key goes along to tell it from the
        // account's other connections.
        m->pushToUser(r.uid, kCmdRequestSync, settingSync(r.id, r.body, *reply), r.connectionKey);
        return Messenger::Reply{0, *reply};
      });
  messenger.setHandler(
      kCmdNotifyTokenSet, [st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
        tolvan::MoxDataMessageNotifyTokenSetRequest ask;
        if (r.uid == 0 || !ask.parseFromData(userDirectorySettingsBytesOf(r.body)) || !ask.deviceId() ||
            !ask.notifyToken())
          return Messenger::Reply{kUserDirectorySettingsInvalidArgument, {}};
        const std::string device = *ask.deviceId();
        const std::string token = userDirectorySettingsStringOf(*ask.notifyToken());
        // A missing status becomes 0, which is neither valid nor invalid, and is refused below
        // before anything is logged or changed.
        const std::uint32_t status = ask.status().value_or(0);
        if (status != kTokenStatusValid && status != kTokenStatusInvalid)
          return Messenger::Reply{kUserDirectorySettingsInvalidArgument, {}};
        std::lock_guard lock(st->mutex);
        st->requests[kCmdNotifyTokenSet].push_back({r.uid});
        auto& tokens = st->accounts[r.uid].pushTokens;
        // A device holds one token; withdrawing names the token it withdraws.
        std::erase_if(tokens, [&](const PushToken& t) {
          // A valid token replaces whatever the device held, so sending it twice leaves one entry.
          // An invalid one must match: if t2 has replaced t1, a late withdrawal of t1 removes
          // nothing and t2 stays.
          return t.deviceID == device && (status == kTokenStatusValid || t.token == token);
        });
        if (status == kTokenStatusValid)
          tokens.push_back({device, ask.notifyTokenType().value_or(0), token, ask.language().value_or("")});
        return Messenger::Reply{0, {}};
      });
}

// Takes the path of a 299 request without one arriving: the request is built here, applied under
// the lock and pushed as a sync, but not logged in requests. An empty map makes applySettings
// return nullopt, so no version is raised and nothing is pushed.
void UserDirectory::changeSettingsFromOtherDevice(std::uint64_t uid,
                                                  const std::map<std::uint32_t, std::uint32_t>& settings) {
  tolvan::MoxDataUserSettingSetRequest ask;
  std::vector<std::shared_ptr<tolvan::MoxDataUserSetting>> list;
  for (const auto& [type, value] : settings) {
    auto setting = std::make_shared<tolvan::MoxDataUserSetting>();
    setting->setType(type);
    setting->setValue(value);
    list.push_back(setting);
  }
  ask.setSettings(std::move(list));
  std::optional<std::string> reply;
  {
    std::lock_guard lock(state_->mutex);
    reply = applySettings(state_->accounts[uid], ask);
  }
  // Without a messenger the settings are still changed, and just the push is left out. No client
  // request stands behind the sync, so it carries the fixed id 1 and no connection key.
  if (reply && messenger_)
    messenger_->pushToUser(uid, kCmdRequestSync,
                           settingSync(1, userDirectorySettingsStringOf(ask.convertToData()), *reply));
}

}  // namespace devserver
