/*
 * Works out what kind of account name was given and derives, for three kinds of credentials, the
 * pre-login fields, the hash and the 16-byte key. Each kind feeds its own secret to
 * MoxPasswordHash: the password, the token or an MD5 password. Some results also depend on salt()
 * and verifyCode(), so those have to be in place first.
 */
#include "net/KWLoginCredentials.h"

#include <cctype>

#include "net/MoxPasswordHash.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "util/Regex.h"

namespace tolvan {
namespace {

constexpr std::uint32_t kAuthPassword = 0;
constexpr std::uint32_t kAuthToken = 1;

// RFC 5322 address, matched whole and without regard to case.
constexpr const char* kEmailPattern =
    R"((?:[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+(?:\.[a-z0-9!#$%\&'*+/=?\^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))";

// A decimal integer (leading white space and a sign allowed) that ends the text.
bool scansAsWholeInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  // The first test rejects blank text and a bare sign, the second "12a" or a trailing space. There
  // is no range limit, so thirty digits still count as an integer.
  return i > digits && i == text.size();
}

std::optional<platform::Bytes> first16(std::optional<platform::Bytes> value) {
  // A value under 16 bytes gives no key instead of a padded one; one of 20 bytes keeps its first
  // 16.
  if (!value || value->size() < 16) return std::nullopt;
  value->resize(16);
  return value;
}

}  // namespace

std::uint32_t KWLoginCredentials::accountTypeForAccount(const std::string& account) {
  // Numbers are tested first, so "12345" is a UID and not a user name, and so is empty text. "12a"
  // falls through to the pattern and, having no @, ends as a user name.
  if (account.empty() || scansAsWholeInteger(account)) return ACCOUNT_UID;
  return Regex::cached(kEmailPattern, Regex::kCaseInsensitive).matchesWhole(std::string_view(account))
             ? ACCOUNT_EMAIL
             : ACCOUNT_USERNAME;
}

void KWLoginCredentials::setNonMobileAccountType() {
  accountType_ = accountTypeForAccount(account_);
}

void KWLoginPasswordCredentials::buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const {
  data.setAuthType(kAuthPassword);
}
std::optional<platform::Bytes> KWLoginPasswordCredentials::passwordHash() const {
  if (password_.empty()) return std::nullopt;
  return MoxPasswordHash::hashFromPassword(password_);
}
std::optional<platform::Bytes> KWLoginPasswordCredentials::encryptionKey() const {
  return first16(MoxPasswordHash::encryptionKeyFromPassword(password_, salt(), verifyCode()));
}

void KWLoginTokenCredentials::buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const {
  data.setAuthType(kAuthToken);
  data.setTokenId(tokenID_);
}
std::optional<platform::Bytes> KWLoginTokenCredentials::passwordHash() const {
  if (token_.empty()) return std::nullopt;
  return MoxPasswordHash::hashFromToken(token_, verifyCode());
}
std::optional<platform::Bytes> KWLoginTokenCredentials::encryptionKey() const {
  // An empty token gives no hash and so no key. The verify code is already mixed into this hash,
  // unlike the password kinds, which take it only for the key.
  return first16(passwordHash());
}

void KWLoginMigrationCredentials::buildPreLoginRequest(MoxDataLoginPrepareRequestData& data) const {
  // Announces the same type as a password login; the two differ in the hash functions used below.
  data.setAuthType(kAuthPassword);
}
std::optional<platform::Bytes> KWLoginMigrationCredentials::passwordHash() const {
  if (md5Password_.empty()) return std::nullopt;
  return MoxPasswordHash::hashFromMD5Password(md5Password_);
}
std::optional<platform::Bytes> KWLoginMigrationCredentials::encryptionKey() const {
  return first16(MoxPasswordHash::encryptionKeyFromMD5Password(md5Password_, salt(), verifyCode()));
}

}  // namespace tolvan
