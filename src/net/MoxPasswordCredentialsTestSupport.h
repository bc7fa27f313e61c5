#pragma once
// Test support: the password login's credentials for tests that sign in to
// the devserver's messenger with an account and password. After the
// pre-login, tests set `salt` and `verifyCode` from its reply.

#include <optional>
#include <string>
#include <utility>

#include "net/MoxPasswordHash.h"
#include "net/MoxTCPClientLogin.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"

namespace tolvan {

class MoxTestPasswordCredentials : public MoxLoginCredentials {
 public:
  MoxTestPasswordCredentials(std::string account, std::string password)
      : account_(std::move(account)), password_(std::move(password)) {}
  void buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const override { data.setAuthType(0); }
  std::string account() const override { return account_; }
  std::uint32_t accountType() const override { return 0; }
  std::optional<platform::Bytes> passwordHash() const override {
    return MoxPasswordHash::hashFromPassword(password_);
  }
  std::optional<platform::Bytes> encryptionKey() const override {
    return MoxPasswordHash::encryptionKeyFromPassword(password_, salt, verifyCode);
  }
  std::uint32_t requestCommand() const override { return kCmdLogin; }
  std::optional<std::string> salt, verifyCode;

 private:
  std::string account_, password_;
};

}  // namespace tolvan
