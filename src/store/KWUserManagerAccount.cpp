// The current user's own changes through the user manager: profile, status,
// account name and quotas, the Facebook link, locale and feedback.
#include <algorithm>

#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientUser.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataFbUserInfo.h"
#include "protocol/MoxDataFbUserInfoGetReply.h"
#include "protocol/MoxDataUserAccountInfoGetReply.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserInfoUpdateReply.h"
#include "protocol/MoxDataUserInfoUpdateRequest.h"
#include "protocol/MoxDataUserStatusUpdateRequest.h"
#include "store/KWCoreDataScheduler.h"
#include "store/KWUserManager.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Starts a profile update that names only the user. Each setter below adds its one field, and
// requestUpdateUserInfo sets the uid again just before the send.
std::shared_ptr<MoxDataUserInfoUpdateRequest> infoUpdate(uint64_t userID) {
  auto request = std::make_shared<MoxDataUserInfoUpdateRequest>();
  request->setUid(userID);
  return request;
}

}  // namespace

// The three profile setters build a request with one field and share requestUpdateUserInfo for the
// sending and the storing, so a rule added there holds for all of them.
UnitSignal KWUserManager::updateNickname(std::optional<std::string> nickname) {
  auto request = infoUpdate(stream().currentUserID());
  request->setNickname(nickname.value_or(""));
  return requestUpdateUserInfo(request);
}

UnitSignal KWUserManager::updateSignature(std::optional<std::string> signature) {
  auto request = infoUpdate(stream().currentUserID());
  request->setSignature(signature.value_or(""));
  return requestUpdateUserInfo(request);
}

// The bytes go into the request as they come, with no length check here, so the caller must pass
// the whole file id.
UnitSignal KWUserManager::updateAvatarId(std::vector<uint8_t> avatarId) {
  auto request = infoUpdate(stream().currentUserID());
  request->setAvatarId(std::move(avatarId));
  return requestUpdateUserInfo(request);
}

UnitSignal KWUserManager::requestUpdateUserInfo(std::shared_ptr<MoxDataUserInfoUpdateRequest> request) {
  TOLVAN_ASSERT_MAIN();
  auto weak = platform::weakSelf(this);
  // The null check, the user lookup and the change to the request wait for the subscription.
  // currentMoxUser asserts the main loop, so the signal must be subscribed there. The request is
  // shared and gets its uid written in place, so the caller should not reuse it for another user.
  return UnitSignal::defer([weak, request]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    if (!request) return UnitSignal::error(self->kNilParamError());
    // Always the signed-in user, whatever id the request came with.
    MoxUser current = self->currentMoxUser();
    // The record is null when there is no store or the row could not be made; the stream's id then
    // still names the user.
    request->setUid(current ? current.userID() : self->stream().currentUserID());
    return moxRequest<MoxDataUserInfoUpdateReply>(
               *self, [request](MoxTCPClient& c) { return requestUserInfoUpdate(c, request); })
        .flattenMap([weak](const MoxReply<MoxDataUserInfoUpdateReply>& answer) -> UnitSignal {
          auto self = weak.lock();
          auto user = answer.body->user();
          // The server has taken the change by now, so a reply without a user still counts as
          // success and sends one value. Only the local write is left out.
          if (!self || !user) return UnitSignal::just(rx::Unit());
          return self->digestMoxDataUserFullInfoArr({user});
        });
  });
}

// The user id is sent as given, unlike in requestUpdateUserInfo, which replaces it with the
// signed-in user's.
UnitSignal KWUserManager::requestUpdateUserStatus(uint32_t status, uint64_t userID) {
  TOLVAN_ASSERT_MAIN();
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(
             MoxRequest::of(*this),
             [userID, status](MoxTCPClient& c) { return requestUserStatusUpdate(c, userID, status); })
      .flattenMap([weak](const MoxReply<MoxProtobufObject>& answer) -> UnitSignal {
        auto self = weak.lock();
        // The status to store is read from the request that was sent, not from the answer.
        // digestMoxDataUserStatusArr then picks the user by the uid inside that status.
        auto request = answer.sent<MoxDataUserStatusUpdateRequest>();
        if (!self || !request || !request->status()) return UnitSignal::just(rx::Unit());
        return self->digestMoxDataUserStatusArr({request->status()});
      });
}

rx::Signal<std::shared_ptr<MoxDataUserAccountInfoGetReply>> KWUserManager::requestAccountInfo() {
  TOLVAN_ASSERT_MAIN();
  return moxRequest<MoxDataUserAccountInfoGetReply>(*this,
                                                    [](MoxTCPClient& c) { return requestUserAccountInfo(c); })
      .map([](const MoxReply<MoxDataUserAccountInfoGetReply>& answer) { return answer.body; });
}

// Works in a fixed order: fetch the quotas, save them in the current user, call the hook, then
// pass the server's reply on. A failed fetch or save ends the chain before the hook runs.
rx::Signal<std::shared_ptr<MoxDataUserAccountInfoGetReply>> KWUserManager::updateUserAccountInfo() {
  using Reply = std::shared_ptr<MoxDataUserAccountInfoGetReply>;
  auto weak = platform::weakSelf(this);
  return requestAccountInfo().flattenMap([weak](const Reply& reply) -> rx::Signal<Reply> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Reply>::empty();
    const uint32_t username = reply->usernameQuota().value_or(0);
    const uint32_t password = reply->passwordQuota().value_or(0);
    return self
        ->writeCurrentUser([username, password](MoxUser& user) {
          user.setUsernameQuotaValue(static_cast<int32_t>(username));
          user.setPasswordQuotaValue(static_cast<int32_t>(password));
        })
        .map([weak, reply, username, password](const rx::Unit&) {
          // The manager is looked up again because it may have gone while the save ran. The reply
          // is still delivered then, only the hook is skipped.
          auto self = weak.lock();
          if (self && self->hooks_.accountInfoStored) self->hooks_.accountInfoStored(username, password);
          return reply;
        });
  });
}

UnitSignal KWUserManager::requestUpdateAccountUsername(std::optional<std::string> username,
                                                       std::optional<std::string> password) {
  TOLVAN_ASSERT_MAIN();
  auto weak = platform::weakSelf(this);
  return MoxRequest::send(MoxRequest::of(*this),
                          [username, password](MoxTCPClient& c) {
                            // The namespace is needed: inside this member the plain name would
                            // find the member itself and not the free function that builds the
                            // packet.
                            return tolvan::requestUpdateAccountUsername(c, username, password);
                          })
      .flattenMap([weak](const MoxReply<MoxProtobufObject>& answer) -> UnitSignal {
        auto self = weak.lock();
        if (!self) return UnitSignal::just(rx::Unit());
        // The digest returns at once for a request without a username, so a change of the password
        // alone leaves the store untouched.
        return self->digestMoxDataUserAccountUpdateRequest(answer.sent<MoxDataUserAccountUpdateRequest>());
      });
}

namespace {

constexpr std::uint32_t kResultQuotaLimit = 10;

}  // namespace

UnitSignal KWUserManager::updateUsername(const std::string& username) {
  return setAccountItemWithinQuota(username, std::nullopt);
}

UnitSignal KWUserManager::requestSetPassword(const std::string& password) {
  return setAccountItemWithinQuota(std::nullopt, password);
}

// Takes exactly one of the two items, as updateUsername and requestSetPassword pass them. Success
// lowers the matching quota locally without another fetch. A refusal for the quota fetches both
// quotas again, since the stored ones evidently differ from the server's.
UnitSignal KWUserManager::setAccountItemWithinQuota(std::optional<std::string> username,
                                                    std::optional<std::string> password) {
  auto weak = platform::weakSelf(this);
  // Must be read before the next statement moves the username away.
  const bool isUsername = username.has_value();
  return requestUpdateAccountUsername(std::move(username), std::move(password))
      .flattenMap([weak, isUsername](const rx::Unit&) -> UnitSignal {
        auto self = weak.lock();
        if (!self) return UnitSignal::just(rx::Unit());
        return self->writeCurrentUser([isUsername](MoxUser& user) {
          // A stored quota of 1 becomes 0, and one of 0 stays 0 because max(0, -1) is 0.
          if (isUsername)
            user.setUsernameQuotaValue(std::max(0, user.usernameQuotaValue() - 1));
          else
            user.setPasswordQuotaValue(std::max(0, user.passwordQuotaValue() - 1));
        });
      })
      .catchError([weak](const platform::Error& error) -> UnitSignal {
        auto self = weak.lock();
        // This handler also sees errors of the quota write above. Whatever does not carry the
        // quota code is passed on unchanged, without a fetch.
        if (!self || !isTCPErrorOfErrorCode(error, kResultQuotaLimit)) return UnitSignal::error(error);
        // The fetch only brings the stored quotas up to date, so its success still ends in the
        // first error. If the fetch itself fails, the caller gets the fetch's error instead.
        return self->updateUserAccountInfo().flattenMap(
            [error](const std::shared_ptr<MoxDataUserAccountInfoGetReply>&) {
              return UnitSignal::error(error);
            });
      });
}

rx::Signal<std::shared_ptr<MoxDataFbUserInfo>> KWUserManager::requestFacebookInfo() {
  TOLVAN_ASSERT_MAIN();
  // Read when the method is called, not on subscription; without the hook the request carries an
  // empty id.
  const std::string appID = hooks_.facebookAppID ? hooks_.facebookAppID() : std::string();
  return moxRequest<MoxDataFbUserInfoGetReply>(
             *this, [appID](MoxTCPClient& c) { return requestUserFacebookInfo(c, appID); })
      .map([](const MoxReply<MoxDataFbUserInfoGetReply>& answer) { return answer.body->userInfo(); });
}

rx::Signal<bool> KWUserManager::updatedUserFacebookToken() {
  using Info = std::shared_ptr<MoxDataFbUserInfo>;
  auto weak = platform::weakSelf(this);
  return requestFacebookInfo().flattenMap([weak](const Info& info) -> rx::Signal<bool> {
    auto self = weak.lock();
    if (!self) return rx::Signal<bool>::empty();
    // The version is saved before the token is handled, so a failed write ends the chain and the
    // login hook is not called.
    return self->updateCurrentUserFBInfoVersion(info ? info->version().value_or(0) : 0)
        .flattenMap([weak, info](const rx::Unit&) -> rx::Signal<bool> {
          auto self = weak.lock();
          if (!self) return rx::Signal<bool>::empty();
          if (!info)
            return self->updateCurrentUserFacebookConnectedStatus(false).flattenMap(
                [](const rx::Unit&) { return rx::Signal<bool>::empty(); });
          // Without a Facebook login to hand the token to, the link is
          // recorded and the token counts as unchecked.
          if (!self->hooks_.setUpFacebookToken)
            return self->updateCurrentUserFacebookConnectedStatus(true).map(
                [](const rx::Unit&) { return false; });
          // On this path no connected flag is written here; the method passes on just the hook's
          // answer.
          return self->hooks_.setUpFacebookToken(info);
        });
  });
}

std::optional<std::string> KWUserManager::localeForCurrentUser() {
  const std::string region = stream().region();
  if (region.empty()) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWUserManager", this), "localeForCurrentUser",
                         KWLogLevelError, "No country!");
    return std::nullopt;
  }
  std::string language = hooks_.languageCode ? hooks_.languageCode() : std::string();
  if (language.empty()) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWUserManager", this), "localeForCurrentUser",
                         KWLogLevelError, "Unable to get language code!");
    return std::nullopt;
  }
  // A language of "zh-Hans" with region "TW" gives "zh-TW". The size test matters because resize
  // would pad a shorter code with a null character.
  if (language.size() > 2) language.resize(2);
  return language + "-" + region;
}

rx::Signal<std::string> KWUserManager::sendFeedback(std::optional<std::string> email, std::string feedback) {
  if (!hooks_.sendFeedback) return rx::Signal<std::string>::error(kNilParamError());
  return hooks_.sendFeedback(std::move(email), std::move(feedback));
}

}  // namespace tolvan
