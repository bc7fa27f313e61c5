/*
 * Answers, for each kind of login, what the request code asks: which command to send, which bytes
 * prove the login and which key opens the reply. KWLoginManager::runFlow() branches on
 * credentialType() and then casts down, so the number given to the base constructor must fit the
 * class. One account object is shared by both requests: the pre-login reply is written into it,
 * and encryptionKey() is read after that. The subclasses differ in the secret they hold and in how
 * they derive the hash and key.
 */
#pragma once
// The credentials of one login attempt. Account credentials (password, login
// token, or the MD5 text an older login item kept) go through pre-login and
// login; Facebook credentials carry the access token to the Facebook login.
// The pre-login writes salt and verify code; the login reads the hash and key
// derived from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/MoxTCPClientLogin.h"

namespace tolvan {

// KWLoginManager uses ACCOUNT_MOBILE for a country code joined with a number, and ACCOUNT_UID for
// a token login, whose account is the user id in decimal.
enum KWAccountType : std::uint32_t {
  ACCOUNT_UID = 0,
  ACCOUNT_USERNAME = 1,
  ACCOUNT_EMAIL = 2,
  ACCOUNT_MOBILE = 3
};

// Held through a shared_ptr to this base and cast down with dynamic_pointer_cast, which needs the
// class to stay polymorphic.
class KWLoginBaseCredential {
 public:
  virtual ~KWLoginBaseCredential() = default;
  // 0 Facebook, 1 account credentials.
  std::uint32_t credentialType() const { return credentialType_; }
  virtual std::string trackingType() const = 0;

 protected:
  // The type is fixed for the object's life. runFlow() knows 0 and 1; with another number it
  // completes with neither a login nor an error.
  explicit KWLoginBaseCredential(std::uint32_t type) : credentialType_(type) {}

 private:
  std::uint32_t credentialType_;
};

// Has no account, salt or key and is no MoxLoginCredentials, so it skips the pre-login. An empty
// token is refused by requestLoginWithFacebook() before a request is sent.
class KWLoginFacebookCredentials : public KWLoginBaseCredential {
 public:
  explicit KWLoginFacebookCredentials(std::string token)
      : KWLoginBaseCredential(0), token_(std::move(token)) {}
  const std::string& token() const { return token_; }
  std::string trackingType() const override { return "fb"; }

 private:
  std::string token_;
};

// The first base serves the login manager, the second the functions that build the requests.
class KWLoginCredentials : public KWLoginBaseCredential, public MoxLoginCredentials {
 public:
  KWLoginCredentials() : KWLoginBaseCredential(1) {}

  std::string account() const override { return account_; }
  std::uint32_t accountType() const override { return accountType_; }
  std::optional<std::string> captcha() const override { return captcha_; }
  std::optional<std::string> captchaKey() const override { return captchaKey_; }
  void setAccount(std::string account) { account_ = std::move(account); }
  void setAccountType(std::uint32_t type) { accountType_ = type; }
  void setCaptcha(std::optional<std::string> captcha) { captcha_ = std::move(captcha); }
  void setCaptchaKey(std::optional<std::string> key) { captchaKey_ = std::move(key); }
  // Salt and verify code are empty until a pre-login reply arrives; a later pre-login overwrites
  // both, also with empty values.
  const std::optional<std::string>& salt() const { return salt_; }
  const std::optional<std::string>& verifyCode() const { return verifyCode_; }
  void setSalt(std::optional<std::string> salt) { salt_ = std::move(salt); }
  void setVerifyCode(std::optional<std::string> code) { verifyCode_ = std::move(code); }

  // The account type of a typed account: a user id (0), an e-mail address
  // (2) or a user name (1).
  void setNonMobileAccountType();
  static std::uint32_t accountTypeForAccount(const std::string& account);

  // These defaults add nothing to the pre-login and offer no key, which
  // requestLoginWithCredentials() turns into the invalid credentials error.
  void buildPreLoginRequest(MoxDataLoginPrepareRequestData&) const override {}
  std::optional<platform::Bytes> passwordHash() const override { return std::nullopt; }
  std::optional<platform::Bytes> encryptionKey() const override { return std::nullopt; }
  std::uint32_t requestCommand() const override { return 0; }
  std::string trackingType() const override { return "unknown"; }

 private:
  std::string account_;
  // Starts as a user id, so a caller with another kind of account has to set the type as well.
  std::uint32_t accountType_ = ACCOUNT_UID;
  std::optional<std::string> captcha_, captchaKey_, salt_, verifyCode_;
};

class KWLoginPasswordCredentials : public KWLoginCredentials {
 public:
  explicit KWLoginPasswordCredentials(std::string password) : password_(std::move(password)) {}
  void buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const override;
  std::optional<platform::Bytes> passwordHash() const override;
  std::optional<platform::Bytes> encryptionKey() const override;
  std::uint32_t requestCommand() const override { return kCmdLogin; }
  std::string trackingType() const override { return "password"; }

 private:
  std::string password_;
};

// The id and the token text belong together and come from one KWLoginToken; this class logs in
// with a command of its own.
class KWLoginTokenCredentials : public KWLoginCredentials {
 public:
  KWLoginTokenCredentials(std::uint64_t tokenID, std::string token)
      : tokenID_(tokenID), token_(std::move(token)) {}
  std::uint64_t tokenID() const { return tokenID_; }
  void buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const override;
  std::optional<platform::Bytes> passwordHash() const override;
  std::optional<platform::Bytes> encryptionKey() const override;
  std::uint32_t requestCommand() const override { return kCmdLoginByToken; }
  std::string trackingType() const override { return "token"; }

 private:
  std::uint64_t tokenID_;
  std::string token_;
};

// Sends the same command as a password login; it starts from the MD5 text instead of the password.
class KWLoginMigrationCredentials : public KWLoginCredentials {
 public:
  explicit KWLoginMigrationCredentials(std::string md5Password) : md5Password_(std::move(md5Password)) {}
  void buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const override;
  std::optional<platform::Bytes> passwordHash() const override;
  std::optional<platform::Bytes> encryptionKey() const override;
  std::uint32_t requestCommand() const override { return kCmdLogin; }
  std::string trackingType() const override { return "migration_v1"; }

 private:
  std::string md5Password_;
};

}  // namespace tolvan
