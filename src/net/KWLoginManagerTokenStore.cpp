// The login manager's credential storage: the login token, encrypted with a
// keychain-held key in the root area, and the older login items it migrates
// from (read, then deleted once a new token came).
#include "net/KWLoginManager.h"

#include "hub/KWClientStream.h"
#include "net/KWLoginCredentials.h"
#include "net/KWLoginToken.h"
#include "net/KWOldLoginItems.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWFileManager.h"
#include "util/RZKeyChainItem.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {
constexpr const char* kLoginTokenKeyChain =
    "com.quorvalen.KWLoginManager.storage.loginTokenEncryptionKeyChain";
}  // namespace

RZKeyChainItem& KWLoginManager::loginTokenKeyChain() {
  if (!loginTokenKeyChain_) loginTokenKeyChain_ = std::make_unique<RZKeyChainItem>(kLoginTokenKeyChain);
  return *loginTokenKeyChain_;
}

std::optional<platform::Bytes> KWLoginManager::loginTokenEncryptionKey() {
  RZKeyChainItem& item = loginTokenKeyChain();
  auto key = item.NSDataForKey(kSecValueData);
  if (key && key->size() >= 16) return key;
  platform::Bytes fresh = platform::randomBytes(16);
  if (fresh.size() != 16) return std::nullopt;
  item.setNSData(fresh, kSecValueData);
  return fresh;
}

std::shared_ptr<KWLoginToken> KWLoginManager::loginToken() {
  if (!loginToken_) loginToken_ = loadLoginToken();
  return loginToken_;
}

void KWLoginManager::setLoginToken(std::shared_ptr<KWLoginToken> token) {
  loginToken_ = std::move(token);
  if (loginToken_) saveLoginToken(*loginToken_);
}

std::shared_ptr<KWLoginToken> KWLoginManager::loadLoginToken() {
  auto fm = stream().managerFile();
  if (!fm) return nullptr;
  auto data = fm->loadFromRoot(KWLoginToken::storeName());
  if (!data) return nullptr;
  auto key = loginTokenEncryptionKey();
  if (!key) return nullptr;
  auto plain = decryptedXTEACBCWithData(*data, *key);
  if (!plain) return nullptr;
  auto token =
      platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWLoginToken>(*plain, "KWLoginToken");
  return token ? *token : nullptr;
}

void KWLoginManager::saveLoginToken(const KWLoginToken& token) {
  auto fm = stream().managerFile();
  auto key = loginTokenEncryptionKey();
  if (!fm || !key) return;  // never written in the clear
  auto archive = platform::KeyedArchiver::archivedDataWithRootObject(token);
  if (!archive) return;
  auto cipher = encryptedXTEACBCWithKey(*archive, *key);
  if (!cipher) return;
  fm->writeToRoot(KWLoginToken::storeName(), std::move(*cipher));
}

void KWLoginManager::deleteLoginStores() {
  if (auto fm = stream().managerFile()) fm->deleteRoot(KWLoginToken::storeName());
}

std::vector<std::string> KWLoginManager::oldLoginStoreNames() {
  std::vector<std::string> names;
  for (const auto& [kind, name] : KWOldLoginItem::storeClasses()) names.push_back(name);
  return names;
}

namespace {
std::shared_ptr<KWOldLoginItem> firstOldItem(KWFileManager& fm) {
  for (const auto& [kind, name] : KWOldLoginItem::storeClasses()) {
    auto data = fm.loadFromRoot(name);
    if (!data) continue;
    if (auto item = KWOldLoginItem::fromFileData(*data, kind)) return item;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<KWLoginBaseCredential> KWLoginManager::loadOldLoginCredentials() {
  auto fm = stream().managerFile();
  if (!fm) return nullptr;
  auto item = firstOldItem(*fm);
  return item ? item->credentials() : nullptr;
}

std::optional<std::int32_t> KWLoginManager::loadOldLoginUserID() {
  auto fm = stream().managerFile();
  if (!fm) return std::nullopt;
  auto item = firstOldItem(*fm);
  if (!item || item->userID() == 0) return std::nullopt;
  return item->userID();
}

void KWLoginManager::deleteOldLoginStores() {
  auto fm = stream().managerFile();
  if (!fm) return;
  for (const std::string& name : oldLoginStoreNames()) fm->deleteRoot(name);
}

}  // namespace tolvan
