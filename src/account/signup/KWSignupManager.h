#pragma once
// The service behind mobile-number sign-up. Checks what the user types (the
// number locally and against the sign-on service, the password against the
// rules), has the service send one-time codes within the device's daily
// limit (a send log kept in the keychain, independent of the user), checks
// a code, creates the account with the password encrypted under the
// sign-up key and signs the new account in. Lives as long as the hub; main
// loop only. Neither a code, nor a password, nor a captcha answer is ever
// logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/signup/KWSignupParams.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLoginToken;
class RZKeyChainItem;

class KWSignupManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr const char* kErrorDomain = "KWSignupManager";
  static constexpr int kErrorPasswordRule = 3;
  static constexpr int kErrorMalformedNumber = 4;
  static constexpr const char* kOTPCountIdentifier = "com.tolvan.login.otp.count.v3";
  // Codes the device asks for within 24 hours; the next fails locally.
  static constexpr std::size_t kOTPRequestsPerDay = 6;
  // The password rules' mask bits.
  enum PasswordConstraint : int {
    PasswordLength = 1,
    PasswordNoUppercase = 2,
    PasswordNoLowercase = 4,
    PasswordNoDigit = 8,
    PasswordNoSymbol = 16,
    PasswordTooFewClasses = 32,
    PasswordSameAsUsername = 64,
  };

  explicit KWSignupManager(KWClientStream& stream);
  ~KWSignupManager() override;

  // --- Field checks (`username`: the other params' user name, if any) ---------
  KWSignupCheckItem localCheckForText(const std::string& text, std::int32_t field,
                                      const std::optional<std::string>& username = std::nullopt) const;
  // The local check, then for a number the service's (the text is the
  // calling code followed by the number).
  rx::Signal<KWSignupCheckItem> checkText(const std::string& text, std::int32_t field,
                                          const std::optional<std::string>& username = std::nullopt);
  static std::optional<platform::Error> errorFromPassword(const std::string& password,
                                                          const std::optional<std::string>& username);
  static bool shouldStartCheckingForText(const std::string& text, std::int32_t field);

  // --- The mobile road ---------------------------------------------------------
  // Sends a code; counted in the send log once the service has sent it.
  rx::Signal<rx::Unit> signupOTPWithMobileNumber(const std::string& number, const std::string& countryCode,
                                                 const std::string& country,
                                                 const std::optional<std::string>& captchaKey,
                                                 const std::optional<std::string>& captchaText);
  // Checks a code.
  rx::Signal<rx::Unit> signupOTPWithMobileNumberOtp(const std::string& number, const std::string& countryCode,
                                                    const std::string& country, const std::string& otp,
                                                    const std::optional<std::string>& captchaKey,
                                                    const std::optional<std::string>& captchaText);
  // Creates the account and signs it in (the login manager remembers the
  // mobile login); the token goes on to the subscriber.
  rx::Signal<std::shared_ptr<KWLoginToken>> signupOTPWithMobileNumberOtpPassword(
      const std::string& number, const std::string& countryCode, const std::string& country,
      const std::string& otp, const std::string& password, const std::optional<std::string>& captchaKey,
      const std::optional<std::string>& captchaText);
  rx::Signal<std::shared_ptr<KWLoginToken>> signupWithParams(const KWSignupParams& params);
  // Not counted in the send log.
  rx::Signal<rx::Unit> requestOTPWithParams(const KWSignupParams& params);

  // --- Web pages -----------------------------------------------------------------
  std::string emailSignupURL() const;
  // Where the web sign-up returns when done (the setting
  // "signup.emailReturnAddress"; the publisher's home page by default).
  static std::string emailSignupReturnAddress();
  std::string forgotPasswordURL() const;
  // The terms, privacy and conduct-rule pages of the sign-on site in the
  // hub's language ("en", "vi", "th", "zh-TW"; any other language: "en"),
  // under "signup.documentsURL" (the site's public https address).
  std::string tosURL() const { return documentURL("/html/tos_"); }
  std::string ppURL() const { return documentURL("/html/pp_"); }
  std::string bpURL() const { return documentURL("/html/br_"); }

  // --- The send log ----------------------------------------------------------------
  // The entries (whole seconds since 1970, as text) within 24 hours of now.
  std::vector<std::string> validRecentOTPRequest() const;
  void incrementRecentOTPRequest();

 private:
  std::string documentURL(const std::string& prefix) const;
  std::unique_ptr<RZKeyChainItem> otpCountKeyChain_;
};

}  // namespace tolvan
