/*
 * Speaks the upload protocol over HTTP: a POST for the token, a POST for the upload URL, and PUTs
 * that either carry bytes or, without a body, ask how much has arrived. The POSTs go through the
 * web service core, the PUTs through a URL session. Static functions judge the answers apart from
 * the transport and return a value or an error, which the signals pass on. The upload URL links
 * the steps: the PUTs take neither the token nor the user ID.
 */
#include "sharing/KWVideoSharingWebService.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "sharing/KWVideoSharingError.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRegionalHost.h"
#include "webapi/KWWebServiceCore.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

constexpr const char* kOctetStream = "application/octet-stream";

std::optional<uint64_t> wholeNumber(std::string_view text) {
  // Nineteen digits are at most 9999999999999999999, which is below the 64-bit limit of
  // 18446744073709551615, so the loop cannot overflow. A number of twenty digits is refused even
  // if it would fit.
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    // The cast is needed because isdigit is undefined for negative char values. Signs and spaces
    // are refused as well.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

// Asks for a scheme and a host besides a successful parse, so a bare path such as "/video/1" does
// not pass.
bool isURLText(const std::string& text) {
  auto url = platform::URL::parse(text);
  return url && !url->scheme().empty() && !url->host().empty();
}

// The JSON of an upload answer: an object (nulls removed), else the error.
platform::Result<nlohmann::json> answerObject(const platform::Bytes& body) {
  nlohmann::json answer;
  if (auto error = KWJSONAdaptor::parsePruningNulls(body, answer)) return *error;
  // An array or a bare number is valid JSON too, but has no fields to look up.
  if (!answer.is_object()) return KWErrorUtility::wrongResultError();
  return answer;
}

}  // namespace

KWVideoSharingWebService::KWVideoSharingWebService(std::shared_ptr<KWWebServiceCore> service,
                                                   std::function<bool()> useTestServers,
                                                   std::function<std::string()> region,
                                                   platform::net::URLSession* session)
    : service_(std::move(service)),
      useTestServers_(std::move(useTestServers)),
      region_(std::move(region)),
      session_(session) {}

std::string KWVideoSharingWebService::videoUploadTokenURLForEnv() const {
  // Both callbacks are asked on each call, so a change of region or of the test switch applies
  // from the next request on. Without a callback the live servers and an empty region are used.
  auto url = kwRegionalServiceURL("videoSharingToken", useTestServers_ && useTestServers_(),
                                  region_ ? region_() : std::string());
  if (!url) return {};
  std::string text = url->absoluteString();
  // Callers append the path directly, so the text must end in a slash.
  if (text.empty() || text.back() != '/') text += "/";
  return text;
}

std::string KWVideoSharingWebService::videoUploadBaseURLForEnv() const {
  auto url = kwRegionalServiceURL("videoSharingUpload", useTestServers_ && useTestServers_(),
                                  region_ ? region_() : std::string());
  if (!url) return {};
  std::string text = url->absoluteString();
  while (!text.empty() && text.back() == '/') text.pop_back();
  // The slashes were trimmed so that just one stands before this part, however the configured
  // address ends.
  return text + "/rup";
}

// --- Token --------------------------------------------------------------------------------

platform::Result<std::string> KWVideoSharingWebService::tokenFromAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return KWErrorUtility::nilResultError();
  // Checked before the result, so an answer with both counts as a failure. Only the first entry
  // decides, and an empty list is no error.
  if (auto errors = answer.find("error"); errors != answer.end() && errors->is_array() && !errors->empty()) {
    const auto& first = errors->front();
    return videoSharingErrorTokenGetWithError(first.is_string() ? first.get<std::string>() : std::string());
  }
  auto result = answer.find("result");
  if (result == answer.end() || !result->is_object()) return KWErrorUtility::nilResultError();
  auto token = result->find("token");
  if (token == result->end() || !token->is_string()) return KWErrorUtility::nilResultError();
  return token->get<std::string>();
}

rx::Signal<std::string> KWVideoSharingWebService::requestVideoTokenKeyWithSessionKey(
    const std::string& sessionKey, uint64_t userID) {
  // Without a configured address this text is only the path, which fails either to parse or at the
  // scheme check below.
  auto url = platform::URL::parse(videoUploadTokenURLForEnv() + "videosharing/api/token/get/");
  if (!service_ || !url) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  // The session key goes over an encrypted connection or not at all.
  if (url->scheme() != "https") return rx::Signal<std::string>::error(KWErrorUtility::wrongParamError());
  nlohmann::json body = {{"session_key", sessionKey}, {"uid", userID}};
  return service_->requestPOSTJSONWithURL(*url, body, kKWJSONContentType)
      .flattenMap([](const nlohmann::json& answer) {
        // The answer can arrive without a transport error and still report a failure, so the error
        // is taken from its content.
        auto token = tokenFromAnswer(answer);
        if (!token) return rx::Signal<std::string>::error(token.error());
        return rx::Signal<std::string>::just(*token);
      });
}

// --- Upload URL -----------------------------------------------------------------------------

platform::Result<std::string> KWVideoSharingWebService::uploadURLFromAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return KWErrorUtility::wrongResultError();
  auto status = answer.find("status");
  // A missing or non-integer status becomes -1 and ends as a server error; it cannot pass for the
  // 0 of success.
  const int64_t code = status != answer.end() && status->is_number_integer() ? status->get<int64_t>() : -1;
  // The whole answer goes along as user info, so the service's own message is still there for
  // whoever handles the error.
  if (code == 2) return videoSharingErrorWithCode(KWVideoSharingErrorUploadRefused, answer);
  if (code != 0) return videoSharingErrorWithCode(KWVideoSharingErrorServer, answer);
  auto message = answer.find("message");
  if (message == answer.end() || !message->is_string()) return KWErrorUtility::nilResultError();
  // Refused here, so that a malformed address does not first show up as a wrong parameter of the
  // PUT.
  if (!isURLText(message->get<std::string>())) return KWErrorUtility::wrongResultError();
  return message->get<std::string>();
}

rx::Signal<std::string> KWVideoSharingWebService::requestVideoUploadURLWithToken(
    const std::optional<std::string>& token, uint64_t fileSize, uint64_t userID) {
  auto url = platform::URL::parse(videoUploadBaseURLForEnv());
  if (!service_ || !url) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  nlohmann::json form = nlohmann::json::object();
  // Without a token the field is left out, not sent as null.
  if (token) form["token"] = *token;
  form["size"] = fileSize;
  form["userid"] = userID;
  return service_->requestPOSTJSONWithURL(*url, form).flattenMap([](const nlohmann::json& answer) {
    auto upload = uploadURLFromAnswer(answer);
    if (!upload) return rx::Signal<std::string>::error(upload.error());
    return rx::Signal<std::string>::just(*upload);
  });
}

// --- PUTs ------------------------------------------------------------------------------------

std::string KWVideoSharingWebService::contentRange(KWVideoSharingByteRange range, uint64_t total) {
  // Nothing left to send: the range names only the total.
  if (range.length == 0) return "bytes */" + std::to_string(total);
  // The end is inclusive: offset 200 and length 300 of 500 give "bytes 200-499/500". A zero length
  // had to leave above, because 0 + 0 - 1 would wrap to the largest 64-bit number. Three numbers
  // of 20 digits and the fixed text need 69 characters with the terminator, so the buffer
  // suffices.
  char text[96];
  std::snprintf(text, sizeof text, "bytes %" PRIu64 "-%" PRIu64 "/%" PRIu64, range.offset,
                range.offset + range.length - 1, total);
  return text;
}

// Any HTTP status comes back as a value, and only a transport failure or an unusable URL is an
// error. The callers judge the status, since 308 is a failure after sending bytes but the expected
// answer to a probe.
rx::Signal<KWVideoSharingWebService::Exchange> KWVideoSharingWebService::put(
    const std::string& uploadURL, std::optional<platform::Bytes> body, const std::string& range) const {
  auto url = platform::URL::parse(uploadURL);
  if (!url) return rx::Signal<Exchange>::error(KWErrorUtility::wrongParamError());
  auto request =
      KWWebUtility::requestMethodWithBody("PUT", *url, std::chrono::seconds(60), body, kOctetStream);
  request.setHeader("Content-Range", range);
  // Bytes of a range go out once: never on a connection the loader might
  // silently send them again on.
  request.freshConnection = body.has_value();
  auto* session = session_ ? session_ : &platform::net::URLSession::shared();
  // The transfer starts on subscription, and each subscription sends the request anew.
  return rx::Signal<Exchange>::create([session, request](const rx::Subscriber<Exchange>& subscriber) {
    auto task = session->dataTask(
        request, [subscriber](const std::optional<platform::net::HTTPURLResponse>& response,
                              const platform::Bytes& data, const std::optional<platform::Error>& error) {
          if (error) {
            subscriber.sendError(*error);
            return;
          }
          // A missing response gives status 0, which matches none of the statuses the callers look
          // for.
          subscriber.sendNext(Exchange{response ? response->statusCode : 0, data});
          subscriber.sendCompleted();
        });
    task->resume();
    // Dropping the subscription cancels the transfer. The weak pointer avoids keeping a finished
    // task alive just for that.
    std::weak_ptr<platform::net::URLSessionTask> weakTask = task;
    return rx::Disposable::action([weakTask] {
      if (auto t = weakTask.lock()) t->cancel();
    });
  });
}

platform::Result<std::string> KWVideoSharingWebService::uploadResultFromAnswer(int status,
                                                                               const platform::Bytes& body) {
  auto answer = answerObject(body);
  if (!answer) return answer.error();
  if (status == 404) return videoSharingErrorWithCode(KWVideoSharingErrorUploadNotFound);
  if (status == 308) return videoSharingErrorWithCode(KWVideoSharingErrorUploadIncomplete);
  // Only 201 counts as done; a 200 is a server error here too.
  if (status != 201) return videoSharingErrorWithCode(KWVideoSharingErrorServer, *answer);
  auto message = answer->find("message");
  if (message == answer->end() || !message->is_string() || !isURLText(message->get<std::string>()))
    return KWErrorUtility::nilResultError();
  return message->get<std::string>();
}

rx::Signal<std::string> KWVideoSharingWebService::requestUploadVideo(Data data, KWVideoSharingByteRange range,
                                                                     const std::string& uploadURL) const {
  // Written as a subtraction because offset plus length could overflow; the offset is tested
  // first, so the subtraction cannot wrap. For 500 bytes, offset 200 allows a length of up to 300,
  // and offset 500 with length 0 passes as the request that only completes the upload.
  if (!data || range.offset > data->size() || range.length > data->size() - range.offset)
    return rx::Signal<std::string>::error(KWErrorUtility::wrongParamError());
  platform::Bytes part(data->begin() + static_cast<std::ptrdiff_t>(range.offset),
                       data->begin() + static_cast<std::ptrdiff_t>(range.offset + range.length));
  // The total is the size of the whole video, not of the part. An empty part still counts as a
  // body in put(), unlike the missing body of a probe.
  return put(uploadURL, std::move(part), contentRange(range, data->size()))
      .flattenMap([](const Exchange& exchange) {
        auto address = uploadResultFromAnswer(exchange.status, exchange.body);
        if (!address) return rx::Signal<std::string>::error(address.error());
        return rx::Signal<std::string>::just(*address);
      });
}

platform::Result<KWVideoSharingByteRange> KWVideoSharingWebService::missingRangeFromProbe(
    const std::optional<std::string>& message, uint64_t total) {
  if (!message) return KWErrorUtility::nilResultError();
  // Nothing is stored yet: the last byte held is -1. This must come before the split, since "-1"
  // is not a whole number and would be refused.
  if (*message == "0--1") return KWVideoSharingByteRange{0, total};
  // Splits at the first dash: "0-1-2" leaves "1-2" and "-5" leaves an empty start, and both fail
  // as numbers.
  const size_t dash = message->find('-');
  if (dash == std::string::npos) return KWErrorUtility::nilResultError();
  auto first = wholeNumber(std::string_view(*message).substr(0, dash));
  auto last = wholeNumber(std::string_view(*message).substr(dash + 1));
  if (!first || !last) return KWErrorUtility::nilResultError();
  // The service holds one span from the start; any other span would leave a
  // hole that resuming after it could never fill.
  if (*last < *first || *last >= total || *first != 0) return KWErrorUtility::wrongResultError();
  // "0-199" of 500 gives offset 200 and length 500 - 199 - 1 = 300; "0-499" gives offset 500 and
  // length 0. The check above keeps the last byte below the total, so the length cannot wrap.
  return KWVideoSharingByteRange{*last + 1, total - *last - 1};
}

rx::Signal<KWVideoSharingByteRange> KWVideoSharingWebService::probeVideoUpload(
    uint64_t total, const std::string& uploadURL) const {
  return put(uploadURL, std::nullopt, "bytes */*")
      .catchError([](const rx::Error&) {
        // Replaces transport errors only. Since the catch stands before the flattenMap, the errors
        // made from an answer below keep their own codes.
        return rx::Signal<Exchange>::error(videoSharingErrorWithCode(KWVideoSharingErrorServer));
      })
      .flattenMap([total](const Exchange& exchange) -> rx::Signal<KWVideoSharingByteRange> {
        using Range = rx::Signal<KWVideoSharingByteRange>;
        if (exchange.status == 404)
          return Range::error(videoSharingErrorWithCode(KWVideoSharingErrorUploadNotFound));
        // 308 is the one status whose body is read for a span.
        if (exchange.status != 308) return Range::error(videoSharingErrorWithCode(KWVideoSharingErrorServer));
        auto answer = answerObject(exchange.body);
        if (!answer) return Range::error(answer.error());
        auto message = answer->find("message");
        // A message that is not a string is treated like a missing one and gives the nil-result
        // error.
        auto range = missingRangeFromProbe(message != answer->end() && message->is_string()
                                               ? std::optional<std::string>(message->get<std::string>())
                                               : std::nullopt,
                                           total);
        if (!range) return Range::error(range.error());
        return Range::just(*range);
      });
}

// Probes and sends the rest without any fallback: a failed probe or PUT reaches the subscriber as
// it is, with no result inserted and no new upload started.
rx::Signal<std::string> KWVideoSharingWebService::continueVideoUpload(Data data,
                                                                      const std::string& uploadURL) const {
  if (!data) return rx::Signal<std::string>::error(KWErrorUtility::wrongParamError());
  // The copy lets the second step run even if this object is gone by then. It shares the service
  // core, but its session is still a raw pointer that must stay valid.
  auto self = *this;
  return probeVideoUpload(data->size(), uploadURL)
      .flattenMap([self, data, uploadURL](const KWVideoSharingByteRange& range) {
        return self.requestUploadVideo(data, range, uploadURL);
      });
}

}  // namespace tolvan
