/*
 * Chains token, upload URL and PUT into one upload, and decides after a break whether to resume or
 * to start over. Errors travel back through the chain and collect a KWVideoSharingResult on the
 * way: the PUT step records the upload URL unless the service does not know the upload, and the
 * outer step adds the bytes. The callbacks hold the manager weakly, so a chain that is still
 * running when the manager goes ends in an error. Bytes are passed along as one shared buffer and
 * copied only into results and request bodies.
 */
#include "sharing/KWVideoSharingManager.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "sharing/KWVideoSharingError.h"
#include "sharing/KWVideoSharingToken.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using Data = KWVideoSharingWebService::Data;

// The error with the result it carries (or a new one) changed by `change`.
platform::Error withResult(const platform::Error& error,
                           const std::function<void(KWVideoSharingResult&)>& change) {
  // Starting from the result already in the error keeps what an inner step stored: after a broken
  // PUT the URL goes in first and the bytes join it later.
  KWVideoSharingResult result =
      KWVideoSharingResult::sharingResultFromError(error).value_or(KWVideoSharingResult());
  change(result);
  return KWVideoSharingResult::errorByInsertSharingResult(result, error);
}

}  // namespace

// The order of the member declarations matters: webService_ is built from hooks_, and
// invalidateSignal_ from invalidateToken_. The region callback keeps a raw pointer to the hub, so
// the web service must not be used after the hub is gone.
KWVideoSharingManager::KWVideoSharingManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWVideoSharingManager"),
      hooks_(std::move(hooks)),
      webService_(
          stream.webService(), hooks_.useTestServers, [hub = &stream] { return hub->region(); },
          hooks_.urlSession),
      invalidateSignal_(std::make_shared<const rx::Signal<rx::Unit>>(invalidateToken_.signal())) {
  KWVideoSharingToken::registerClass();
  KWVideoSharingResult::registerClass();
}

void KWVideoSharingManager::willLogout() {
  KWManager::willLogout();
  // The token cache was given this signal as its invalidation, so the next upload asks the token
  // service again.
  invalidateToken_.sendNext(rx::Unit());
}

rx::Signal<std::string> KWVideoSharingManager::requestVideoSharingTokenWithSessionKeyIfNeeded(
    const std::string& /*sessionKey*/) {
  const std::string tokenURL = webService_.videoUploadTokenURLForEnv() + "videosharing/api/token/get/";
  auto weak = platform::weakSelf(this);
  // The session key is asked for, and the user ID read, when this source is subscribed, not when
  // the method is called. A manager built without the hook fails here with the nil-result error.
  auto source = rx::Signal<Object>::defer([weak, tokenURL]() -> rx::Signal<Object> {
    auto self = weak.lock();
    if (!self || !self->hooks_.sessionKeyForURL)
      return rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    const uint64_t uid = self->stream().currentUserID();
    // One key is enough; a hook that sent a second one would otherwise start a second token
    // request.
    return self->hooks_.sessionKeyForURL(tokenURL)
        .take(1)
        .flattenMap([weak, uid](const std::string& key) -> rx::Signal<std::string> {
          auto me = weak.lock();
          if (!me) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
          return me->webService_.requestVideoTokenKeyWithSessionKey(key, uid);
        })
        .map([](const std::string& token) -> Object { return std::make_shared<KWVideoSharingToken>(token); });
  });
  KWManagerCacheOptions opts = KWManagerCacheOptions::withPath(kTokenCachePath, source, kTokenTimeout, true,
                                                               invalidateSignal_, false, false);
  opts.valueClasses = {"KWVideoSharingToken"};
  // A second value from the cache would run the rest of the upload chain again, hence the single
  // take. An object of another class counts as no token.
  return cache_objectWithOptions(opts).take(1).flattenMap([](const Object& object) {
    auto token = std::dynamic_pointer_cast<KWVideoSharingToken>(object);
    if (!token) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return rx::Signal<std::string>::just(token->token());
  });
}

rx::Signal<std::string> KWVideoSharingManager::requestUploadURLWithToken(
    const std::optional<std::string>& token, uint64_t fileSize) {
  return webService_.requestVideoUploadURLWithToken(token, fileSize, stream().currentUserID());
}

rx::Signal<std::string> KWVideoSharingManager::requestUploadVideo(const platform::Bytes& data,
                                                                  const std::string& uploadURL) {
  // The copy lets the request outlive the caller's reference to the bytes.
  auto shared = std::make_shared<const platform::Bytes>(data);
  return webService_.requestUploadVideo(shared, {0, shared->size()}, uploadURL);
}

rx::Signal<std::string> KWVideoSharingManager::uploadVideo(const platform::Bytes& data,
                                                           const std::string& /*sessionKey*/) {
  return upload(std::make_shared<const platform::Bytes>(data));
}

rx::Signal<std::string> KWVideoSharingManager::upload(Data data) {
  auto weak = platform::weakSelf(this);
  auto put = [weak, data](const std::string& uploadURL) -> rx::Signal<std::string> {
    auto self = weak.lock();
    if (!self) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return self->webService_.requestUploadVideo(data, {0, data->size()}, uploadURL)
        .catchError([uploadURL](const rx::Error& error) {
          // An upload the service does not know is no use to resume.
          if (isVideoSharingErrorWithCode(error, KWVideoSharingErrorUploadNotFound))
            return rx::Signal<std::string>::error(error);
          // Recorded here because the outer handler does not know the URL.
          return rx::Signal<std::string>::error(
              withResult(error, [&](KWVideoSharingResult& r) { r.uploadURL = uploadURL; }));
        });
  };
  return requestVideoSharingTokenWithSessionKeyIfNeeded({})
      .flattenMap([weak, data](const std::string& token) -> rx::Signal<std::string> {
        auto self = weak.lock();
        if (!self) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
        return self->requestUploadURLWithToken(token, data->size());
      })
      .flattenMap(put)
      .catchError([data](const rx::Error& error) {
        // Covers each stage, so a failed token request carries the bytes without a URL.
        // continueVideoUpload() then takes the full path.
        return rx::Signal<std::string>::error(
            withResult(error, [&](KWVideoSharingResult& r) { r.exportedVideo = *data; }));
      });
}

rx::Signal<std::string> KWVideoSharingManager::resume(Data data, const std::string& uploadURL) {
  auto weak = platform::weakSelf(this);
  // None: the probe failed, or its answer makes no sense.
  using Missing = std::optional<KWVideoSharingByteRange>;
  // A failed probe becomes an empty value, which leads to a full upload below. The catch must stay
  // in front of the flattenMap: behind it, it would swallow the errors of the PUT as well.
  auto probe = webService_.probeVideoUpload(data->size(), uploadURL)
                   .map([](const KWVideoSharingByteRange& range) { return Missing(range); })
                   .catchError([](const rx::Error&) { return rx::Signal<Missing>::just(std::nullopt); });
  return probe.flattenMap([weak, data, uploadURL](const Missing& missing) -> rx::Signal<std::string> {
    auto self = weak.lock();
    if (!self) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    if (!missing) return self->upload(data);
    // Also sent when nothing is missing. With all 50 of 50 bytes held the range is {50, 0}, and
    // this request still fetches the video's address.
    return self->webService_.requestUploadVideo(data, *missing, uploadURL)
        .catchError([weak, data, uploadURL](const rx::Error& error) -> rx::Signal<std::string> {
          auto me = weak.lock();
          // The upload can vanish between the probe and the PUT. Errors of the new upload do not
          // pass through this handler again, so they keep their own new URL.
          if (me && isVideoSharingErrorWithCode(error, KWVideoSharingErrorUploadNotFound))
            return me->upload(data);
          // The service keeps what arrived: the next resume probes again.
          return rx::Signal<std::string>::error(withResult(error, [&](KWVideoSharingResult& r) {
            r.exportedVideo = *data;
            r.uploadURL = uploadURL;
          }));
        });
  });
}

rx::Signal<std::string> KWVideoSharingManager::continueVideoUpload(const KWVideoSharingResult& result,
                                                                   const std::string& /*sessionKey*/) {
  auto data = std::make_shared<const platform::Bytes>(result.exportedVideo);
  // Without bytes or a URL there is nothing to probe for, so the whole chain runs, token included.
  if (data->empty() || !result.uploadURL) return upload(data);
  return resume(data, *result.uploadURL);
}

}  // namespace tolvan
