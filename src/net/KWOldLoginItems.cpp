#include "net/KWOldLoginItems.h"

#include "net/KWLoginCredentials.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

const char* classNameOf(KWOldLoginItem::Kind kind) {
  switch (kind) {
    case KWOldLoginItem::Kind::Login:
      return "KWLoginItem";
    case KWOldLoginItem::Kind::Mobile:
      return "KWMobileLoginItem";
    case KWOldLoginItem::Kind::Facebook:
      return "KWFBLoginItem";
  }
  return "KWLoginItem";
}

}  // namespace

KWOldLoginItem::KWOldLoginItem(Kind kind, std::int32_t userID, std::string password,
                               std::string fbAccessToken)
    : kind_(kind),
      userID_(userID),
      password_(std::move(password)),
      fbAccessToken_(std::move(fbAccessToken)) {}

KWOldLoginItem::KWOldLoginItem(platform::KeyedUnarchiver& coder, Kind kind)
    : kind_(kind),
      userID_(coder.decodeInt32("userID")),
      password_(coder.decodeString("password").value_or("")),
      fbAccessToken_(coder.decodeString("fbAccessToken").value_or("")) {}

std::string KWOldLoginItem::archiveClassName() const {
  return classNameOf(kind_);
}

void KWOldLoginItem::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(userID_, "userID");
  if (kind_ == Kind::Facebook) {
    coder.encodeString(fbAccessToken_, "fbAccessToken");
  } else {
    coder.encodeString(password_, "password");
  }
}

const std::vector<std::pair<KWOldLoginItem::Kind, std::string>>& KWOldLoginItem::storeClasses() {
  static const std::vector<std::pair<Kind, std::string>> classes = {
      {Kind::Login, "com.tolvan.login"},
      {Kind::Facebook, "com.tolvan.login.fbconnect"},
      {Kind::Mobile, "com.tolvan.login.mobileauth"}};
  return classes;
}

void KWOldLoginItem::registerArchiveClasses() {
  static const bool registered = [] {
    for (Kind kind : {Kind::Login, Kind::Mobile, Kind::Facebook}) {
      platform::registerArchivableClass(classNameOf(kind), [kind](platform::KeyedUnarchiver& coder) {
        return std::make_shared<KWOldLoginItem>(coder, kind);
      });
    }
    return true;
  }();
  (void)registered;
}

std::optional<platform::Bytes> KWOldLoginItem::legacyKey() {
  const std::string hex = platform::Configuration::current()->string("keys.legacyLoginItemKey");
  auto key = platform::hexDecode(hex);
  if (!key || key->size() != 16) return std::nullopt;
  return key;
}

std::shared_ptr<KWOldLoginItem> KWOldLoginItem::fromFileData(const platform::Bytes& data, Kind kind) {
  registerArchiveClasses();
  auto key = legacyKey();
  if (!key) return nullptr;
  auto plain = decryptedXTEACBCWithData(data, *key);
  if (!plain) return nullptr;
  // The Login file may hold a mobile item (the mobile class derives from it).
  platform::ClassList classes = {classNameOf(kind)};
  if (kind == Kind::Login) classes.push_back(classNameOf(Kind::Mobile));
  auto object = platform::KeyedUnarchiver::unarchivedObjectOfClassesFromData(*plain, classes);
  if (!object) return nullptr;
  return std::dynamic_pointer_cast<KWOldLoginItem>(*object);
}

std::optional<platform::Bytes> KWOldLoginItem::fileData() const {
  auto key = legacyKey();
  if (!key) return std::nullopt;
  auto archive = platform::KeyedArchiver::archivedDataWithRootObject(*this);
  if (!archive) return std::nullopt;
  return encryptedXTEACBCWithKey(*archive, *key);
}

std::shared_ptr<KWLoginBaseCredential> KWOldLoginItem::credentials() const {
  if (kind_ == Kind::Facebook) return std::make_shared<KWLoginFacebookCredentials>(fbAccessToken_);
  auto credentials = std::make_shared<KWLoginMigrationCredentials>(password_);
  credentials->setAccount(std::to_string(userID_));
  credentials->setAccountType(ACCOUNT_UID);
  return credentials;
}

}  // namespace tolvan
