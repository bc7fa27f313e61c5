#pragma once
// The error value every failing operation returns: a domain, a code and a
// dictionary of details, as the phone's frameworks report errors.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Keys of the user-info dictionary that the system itself fills in.
inline constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";
inline constexpr const char* kUnderlyingErrorKey = "NSUnderlyingError";
inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
inline constexpr int64_t kURLErrorCancelled = -999;
inline constexpr int64_t kURLErrorTimedOut = -1001;
inline constexpr int64_t kURLErrorCannotConnectToHost = -1004;
inline constexpr int64_t kURLErrorNotConnectedToInternet = -1009;
inline constexpr int64_t kURLErrorBadServerResponse = -1011;
inline constexpr int64_t kURLErrorServerCertificateUntrusted = -1202;
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* kPOSIXErrorDomain = "NSPOSIXErrorDomain";

class Error {
 public:
  Error();
  Error(std::string domain, int64_t code);
  Error(std::string domain, int64_t code, const nlohmann::json& userInfo);

  const std::string& domain() const { return domain_; }
  int64_t code() const { return code_; }
  // Never null: an error without details has an empty object.
  const nlohmann::json& userInfo() const;
  std::string localizedDescription() const;
  bool is(std::string_view domain, int64_t code) const { return domain_ == domain && code_ == code; }
  bool isCancelled() const { return is(kURLErrorDomain, kURLErrorCancelled); }

  // "domain code (description)", for logs and test failures.
  std::string describe() const;

  bool operator==(const Error& other) const;

  // An error whose user info holds only a description (kLocalizedDescriptionKey).
  static Error described(std::string domain, int64_t code, std::string_view description);
  static Error cancelled();
  static Error timedOut();

 private:
  std::string domain_;
  int64_t code_ = 0;
  std::shared_ptr<const nlohmann::json> userInfo_;
};

}  // namespace platform
