#pragma once
// The single-sign-on service's mobile sign-up: number checks
// ("/api/register/check"), one-time codes ("/api/register/prepare": sends a
// code within the daily limit, or checks one), account creation
// ("/api/register_by_mobile", which answers a messenger login token), and
// the forgotten-password page ("/ui/forgot"). Numbers are judged per country
// by the phone-number library; a sent code goes to the code log (the
// devserver's own log, as a real SMS gateway would send it). The password
// arrives encrypted under the sign-up key, whose private half only this
// service holds. Answers keep the service's reply shape: {"status": 0} or
// {"status": 1, "error": "error_..."}.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Messenger;

class SignupService {
 public:
  // Codes one number may be sent within 24 hours.
  static constexpr unsigned kDefaultDailyCodeLimit = 6;
  // A code is good for 10 minutes.
  static constexpr std::int64_t kCodeLifetimeSeconds = 600;

  static std::shared_ptr<SignupService> install(DevServer& server);
  static std::shared_ptr<SignupService> of(const DevServer& server);

  // `passwordKeyPem`: the private key (PEM) of the sign-up passwords; throws
  // std::runtime_error when it does not parse.
  SignupService(Messenger& messenger, const std::string& passwordKeyPem);
  ~SignupService();

  // The modulus of the sign-up key as lower-case hex (exponent 65537): what
  // the app's configuration names as its sign-up key.
  const std::string& keyModulusHex() const { return modulusHex_; }

  // Where sent codes are told (default: the devserver's standard error).
  void setCodeLog(std::function<void(const std::string&)> log);
  void setDailyCodeLimit(unsigned limit);

  // Read-outs for tests: the last code sent to a number (calling code and
  // number as one string of digits), the codes sent to it, the uid its
  // account got.
  std::optional<std::string> lastCode(const std::string& mobileNo) const;
  unsigned codesSent(const std::string& mobileNo) const;
  std::optional<std::uint64_t> accountOf(const std::string& mobileNo) const;
  // The uid the next new account gets.
  void setNextUid(std::uint64_t uid);

  struct Reply {
    int status = 200;
    std::string body;  // JSON
  };
  using Params = std::map<std::string, std::string>;
  Reply check(const Params& params);
  Reply prepare(const Params& params);
  Reply registerByMobile(const Params& params);

 private:
  struct Code {
    std::string text;
    std::int64_t sentAt = 0;
  };
  struct Key;

  std::optional<std::string> decryptPassword(const std::string& hex) const;

  Messenger& messenger_;
  std::unique_ptr<Key> key_;
  std::string modulusHex_;
  mutable std::mutex mutex_;
  std::function<void(const std::string&)> codeLog_;
  unsigned dailyLimit_ = kDefaultDailyCodeLimit;
  std::map<std::string, Code> codes_;
  std::map<std::string, std::vector<std::int64_t>> sends_;
  std::map<std::string, std::uint64_t> accounts_;
  std::uint64_t nextUid_ = 20001;
  std::uint64_t nextTokenId_ = 1;
};

}  // namespace devserver
