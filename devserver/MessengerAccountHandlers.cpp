// The messenger stand-in's account and login handlers: login preparation
// and login, tokens, session keys, Facebook logins and connections, app
// authorisation, init and client files.
#include "devserver/Messenger.h"

#include "devserver/MessengerImpl.h"

namespace devserver {

using namespace messenger_detail;

void Messenger::installAccountHandlers() {
  Impl* impl = impl_.get();
  setHandler(277, [impl](const Request& request) -> std::optional<Reply> {
    std::lock_guard lock(impl->mutex);
    auto user = impl->sessionUsers.find(request.connectionKey);
    if (user == impl->sessionUsers.end()) return Reply{kResultAuth, {}};
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t expiry = impl->tokenExpiry.value_or(now + impl->tokenLifetime);
    const std::uint64_t id = (static_cast<std::uint64_t>(expiry) << 32) | impl->nextTokenSerial++;
    const std::string token = derivedLoginToken(impl->tokenKey, user->second, id);
    impl->issued[id] = token;
    tolvan::MoxDataLoginTokenGetReply reply;
    reply.setTokenId(id);
    reply.setLoginToken(token);
    reply.setExpiryTime(expiry);
    return Reply{0, stringOf(reply.convertToData())};
  });
  // Session keys: the app's own (no app id) and other apps' (with one); the
  // key names the app so tests can tell them apart.
  setHandler(278, [impl](const Request& request) -> std::optional<Reply> {
    tolvan::MoxDataSessionTokenGetRequest ask;
    ask.parseFromData(bytesOf(request.body));
    std::lock_guard lock(impl->mutex);
    tolvan::MoxDataSessionTokenGetReply reply;
    const std::uint32_t app = ask.appId().value_or(0);
    const std::string key =
        "session-" + std::to_string(app) + "-" + std::to_string(++impl->sessionKeysIssued);
    reply.setSessionToken(key);
    impl->sessionKeyUsers[key] = request.uid;
    reply.setExpiryTime(static_cast<std::uint32_t>(std::time(nullptr)) + impl->tokenLifetime);
    return Reply{0, stringOf(reply.convertToData())};
  });
  setHandler(442, [impl](const Request& request) -> std::optional<Reply> {
    std::lock_guard lock(impl->mutex);
    tolvan::MoxDataSsoKeyGetReply reply;
    // The web pages' sign-on cookie carries it: their services ask whose it is.
    const std::string key = "sso-" + std::to_string(++impl->sessionKeysIssued);
    impl->sessionKeyUsers[key] = request.uid;
    reply.setSsoKey(key);
    reply.setExpiryTime(impl->ssoExpiry.value_or(static_cast<std::uint32_t>(std::time(nullptr)) + 3600));
    return Reply{0, stringOf(reply.convertToData())};
  });
  setHandler(515, [impl](const Request& request) -> std::optional<Reply> {
    tolvan::MoxDataUpdateFileGetRequest ask;
    ask.parseFromData(bytesOf(request.body));
    std::lock_guard lock(impl->mutex);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
    for (const auto& f : ask.files())
      asked.emplace_back(f->fileId().value_or(0), f->fileVersion().value_or(0));
    impl->updateRequests.push_back(asked);
    tolvan::MoxDataUpdateFileGetReply reply;
    std::vector<std::shared_ptr<tolvan::MoxDataUpdateFileInfo>> files;
    for (const auto& [id, version] : asked) {
      for (const ClientFile& f : impl->updateFiles) {
        if (f.fileID != id) continue;
        auto info = std::make_shared<tolvan::MoxDataUpdateFileInfo>();
        info->setFileId(f.fileID);
        info->setFileVersion(f.version);
        info->setDownloadUrl(f.url);
        if (f.signature) info->setSignature(bytesOf(*f.signature));
        files.push_back(std::move(info));
      }
    }
    reply.setFiles(std::move(files));
    return Reply{0, stringOf(reply.convertToData())};
  });
  setHandler(276, [impl](const Request&) -> std::optional<Reply> {
    std::lock_guard lock(impl->mutex);
    tolvan::MoxDataLoginInfoGetReply reply;
    if (!impl->loginInfoRegion.empty()) reply.setRegion(impl->loginInfoRegion);
    return Reply{0, stringOf(reply.convertToData())};
  });
  setHandler(513, [impl](const Request&) -> std::optional<Reply> {
    std::lock_guard lock(impl->mutex);
    tolvan::MoxDataInitInfoGetReply reply;
    reply.setServers(impl->initServers);
    std::vector<std::shared_ptr<tolvan::MoxDataUpdateFileInfo>> updated;
    for (const auto& [id, version] : impl->initUpdatedFiles) {
      auto info = std::make_shared<tolvan::MoxDataUpdateFileInfo>();
      info->setFileId(id);
      info->setFileVersion(version);
      updated.push_back(std::move(info));
    }
    reply.setUpdatedFiles(std::move(updated));
    if (!impl->initRegion.empty()) reply.setRegion(impl->initRegion);
    return Reply{0, stringOf(reply.convertToData())};
  });
  setHandler(501, [impl](const Request& request) -> std::optional<Reply> {
    tolvan::MoxDataClientDataReportRequest report;
    if (!report.parseFromData(bytesOf(request.body))) return Reply{kResultAuth, {}};
    std::lock_guard lock(impl->mutex);
    impl->clientDataReports.push_back(report.statistic().value_or(""));
    return Reply{0, {}};
  });
  // Facebook connect (464), disconnect (465) and token update (466): a
  // token names one identity; an identity belongs to at most one account
  // and an account has at most one identity.
  auto connect = [impl](const Request& request, bool update) -> std::optional<Reply> {
    tolvan::MoxDataFbConnectRequest ask;
    if (!request.uid || !ask.parseFromData(bytesOf(request.body)) || !ask.accessToken())
      return Reply{kResultAuth, {}};
    const std::string token = stringOf(*ask.accessToken());
    std::lock_guard lock(impl->mutex);
    auto known = impl->facebookTokens.find(token);
    if (known == impl->facebookTokens.end()) return Reply{kResultFacebookToken, {}};
    if (known->second != 0 && known->second != request.uid) return Reply{kResultFacebookHasOtherAccount, {}};
    for (const auto& [other, uid] : impl->facebookTokens) {
      if (uid == request.uid && other != token && !update) return Reply{kResultAccountHasOtherFacebook, {}};
    }
    known->second = request.uid;
    impl->facebookConnects.push_back({request.uid, token});
    return Reply{0, {}};
  };
  setHandler(464, [connect](const Request& request) { return connect(request, false); });
  setHandler(466, [connect](const Request& request) { return connect(request, true); });
  setHandler(465, [impl](const Request& request) -> std::optional<Reply> {
    if (!request.uid) return Reply{kResultAuth, {}};
    std::lock_guard lock(impl->mutex);
    for (auto& [token, uid] : impl->facebookTokens) {
      if (uid == request.uid) uid = 0;
    }
    return Reply{0, {}};
  });
  setHandler(439, [impl](const Request& request) -> std::optional<Reply> {
    tolvan::MoxDataAppOauthLoginRequest oauth;
    if (!oauth.parseFromData(bytesOf(request.body)) || !oauth.appId()) return Reply{kResultAuth, {}};
    tolvan::MoxDataAppOauthLoginReply reply;
    {
      std::lock_guard lock(impl->mutex);
      if (oauth.appId() == 10042u && oauth.responseType().value_or(1) == 2) {
        // The payment service's token: one per request, naming its user.
        const std::string token = "krp-" + platform::hexEncode(platform::randomBytes(16));
        impl->paymentTokens[token] = request.uid;
        reply.setResponseData(token);
        reply.setOpenId("krp-open-" + std::to_string(request.uid));
      } else {
        reply.setResponseData(oauth.responseType().value_or(1) == 2 ? impl->appAuthToken : impl->appAuthCode);
        reply.setOpenId(impl->appAuthOpenID);
      }
    }
    reply.setRedirectUri(oauth.redirectUri());
    return Reply{0, stringOf(reply.convertToData())};
  });
}

}  // namespace devserver
