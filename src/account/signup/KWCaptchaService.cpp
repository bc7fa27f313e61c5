/*
 * Fetches a captcha picture over HTTP and hands it to the caller with the key it was requested
 * under. Each request makes its own key, and the reply handler holds a copy of it, so requests in
 * flight at the same time cannot mix up their pictures and keys. The service itself keeps no
 * record of keys.
 */
#include "account/signup/KWCaptchaService.h"

#include <nlohmann/json.hpp>

#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/ImageCodec.h"
#include "webapi/KWURLConnection.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

KWCaptchaService& KWCaptchaService::sharedInstance() {
  // Made on first use and never deleted, so the reference stays valid until the process ends.
  static KWCaptchaService* instance = new KWCaptchaService();
  return *instance;
}

KWCaptchaService::KWCaptchaService() : urlConnection_(KWURLConnection::create()) {}
KWCaptchaService::~KWCaptchaService() = default;

void KWCaptchaService::captcha(std::function<void(const KWCaptchaItem&)> callback) {
  const std::string key = platform::UUID::random().string();
  // One host for the live and the test servers.
  const auto env = imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto service = platform::Configuration::current()->service(env, "captcha");
  auto url = service ? platform::URL::parse(service->baseURL() + "/image") : std::nullopt;
  // With no captcha service configured, or a base URL that does not parse, nothing is sent and the
  // callback never runs.
  if (!url) return;
  auto request = KWWebUtility::requestGETForURL(*url, nlohmann::json{{"key", key}});
  urlConnection_->addRequest(std::move(request),
                             [key, callback = std::move(callback)](
                                 const std::optional<platform::net::HTTPURLResponse>& response,
                                 const platform::Bytes& body, const std::optional<platform::Error>& error) {
                               // The callback is tested too, because calling an empty
                               // std::function throws.
                               if (error || !response || response->statusCode != 200 || !callback) return;
                               KWCaptchaItem item;
                               item.key = key;
                               item.captcha = platform::ui::decodeImage(body);
                               callback(item);
                             });
}

}  // namespace tolvan
