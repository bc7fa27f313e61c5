#pragma once
// The app's own error values: the server domain (what a web service reports,
// and failures of the HTTP exchange itself) and the client domain (what the
// app finds wrong by itself). Stateless.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWServerErrorDomain = "com.quorvalen.server";
inline constexpr const char* kKWClientErrorDomain = "com.quorvalen.tolvan";
// The HTTP status of a server error 2 made from a response.
inline constexpr const char* kKWHTTPErrorStatusCode = "KWHTTPErrorStatusCode";

enum KWServerErrorCode : int64_t {
  KWServerErrorConnection = 1,
  KWServerErrorHTTPStatus = 2,  // also the server's "error_params"
  KWServerErrorParams = 2,
  KWServerErrorAuth = 3,
  KWServerErrorNoAccount = 4,
  KWServerErrorSession = 5,
  KWServerErrorUnknown = 99,
};

enum KWClientErrorCode : int64_t {
  KWClientErrorNilResult = 1,
  KWClientErrorWrongResult = 2,
  KWClientErrorWrongClassParam = 3,
  KWClientErrorUserCancelled = 4,
  KWClientErrorDeserializing = 5,
  KWClientErrorWrongSession = 6,
  KWClientErrorNilParam = 7,
  KWClientErrorWrongParam = 8,
};

class KWErrorUtility {
 public:
  // nullopt for absent or empty text; 99 for text of no known error.
  static std::optional<platform::Error> parseErrorFromServer(const std::optional<std::string>& text);
  static platform::Error serverErrorWithCode(int64_t code);
  // nullopt when the exchange succeeded; server error 1 for a transport
  // error, 2 (with the status) for a status other than 200, 201 and 304. The
  // response is known by its HTTP status (none, or 0, without a response),
  // so that every layer can map an exchange without the URL loading types.
  static std::optional<platform::Error> parseErrorFromURLResponse(
      std::optional<int> responseStatusCode, const std::optional<platform::Error>& connectionError);

  static platform::Error nilParamError();
  static platform::Error wrongParamError();
  static platform::Error nilResultError();
  static platform::Error nilResultErrorWithDescription(std::string_view description);
  static platform::Error wrongSessionError();
  static platform::Error wrongResultError();
  static platform::Error wrongClassParamError();
  static platform::Error userCancelledError();
  static platform::Error deserializingErrorWithInfo(const nlohmann::json* info);

  static bool isErrorServerErrorOfCode(const platform::Error& error, int64_t code);
  static bool isErrorOfTolvanErrorCode(const platform::Error& error, int64_t code);
  static bool isErrorRetryableAfterNetworkReachability(const platform::Error& error);
  // The HTTP status carried by a server error 2 made from a response.
  static std::optional<int> httpStatusOfError(const platform::Error& error);
};

}  // namespace tolvan
