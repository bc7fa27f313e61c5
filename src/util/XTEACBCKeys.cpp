/*
 * Returns the key stored in the keychain for an identifier, or makes a random one and stores it
 * first. Open items are shared through one process-wide map.
 */
#include "util/XTEACBCKeys.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Keychain.h"
#include "util/KWSharedCacheLocations.h"
#include "util/RZKeyChainItem.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

struct KeyItems {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<RZKeyChainItem>> items;
};
KeyItems& keyItems() {
  static KeyItems* k = new KeyItems;
  return *k;
}

}  // namespace

platform::Bytes XTEACBCEncryptionKeyForIdentifier(const std::string& identifier) {
  auto& k = keyItems();
  // Held through the read and the write: otherwise two first callers could each make a key, and
  // one would keep a key that was then overwritten.
  std::lock_guard lock(k.mutex);
  // Keyed by the keychain file as well, so a new data root gets its own items.
  auto& item = k.items[platform::Keychain::standard().path().string() + "\n" + identifier];
  if (!item) item = std::make_unique<RZKeyChainItem>(identifier, KWSharedCacheLocations::groupIdentifier());
  auto stored = item->NSDataForKey(kSecValueData);
  if (stored && !stored->empty()) return *stored;
  platform::Bytes fresh = platform::randomBytes(kXTEAKeyLength);
  item->setNSData(fresh, kSecValueData);
  return fresh;
}

// The keychain itself is not touched, so the next request reopens the item and reads the stored
// key.
void resetXTEACBCKeyItems() {
  std::lock_guard lock(keyItems().mutex);
  keyItems().items.clear();
}

}  // namespace tolvan
