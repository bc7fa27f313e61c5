#pragma once
// The small types shared by the typed HTTP code: Ok (the reply of a call
// whose body does not matter; one shared instance), Empty (no parameters or
// no reply fields; written as {}), and the error values the newer features
// raise themselves (CommonErrors, WebServiceError). Ok and Empty read from
// any JSON value; only bytes that are not JSON at all fail.

#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct Ok {
  static const std::shared_ptr<const Ok>& sharedOkResponse();
  bool operator==(const Ok&) const = default;
  KW_JSON_MODEL(Ok)
};

struct Empty {
  bool operator==(const Empty&) const = default;
  KW_JSON_MODEL(Empty)
};

template <class T>
inline constexpr bool kIsAnyJSONReply = std::is_same_v<T, Ok> || std::is_same_v<T, Empty>;

inline constexpr const char* kCommonErrorsDomain = "CommonErrors";
enum class CommonErrors : int64_t { userCancelled = 0, invalidParams = 1, unexpectedNil = 2 };
platform::Error makeError(CommonErrors error);

inline constexpr const char* kWebServiceErrorDomain = "WebServiceError";
// WebServiceError.unknown with its message (code 0, the message as the description).
platform::Error webServiceUnknownError(std::string message);

}  // namespace tolvan
