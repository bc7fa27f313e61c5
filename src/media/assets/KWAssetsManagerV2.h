#pragma once
// The photo library's albums and assets (the hub's managerAssetsV2): the
// album lists of pictures, videos or both (all photos first, recently added
// second, the person's albums after; only albums holding an asset of the
// kind), read on the library's queue and delivered on the main loop; the
// library's changes; an asset by its identifier.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWAsset;
class KWAssetsGroup;

class KWAssetsManagerV2 : public KWManager, public KWNonSessionManager {
 public:
  using Groups = std::vector<std::shared_ptr<KWAssetsGroup>>;

  explicit KWAssetsManagerV2(KWClientStream& stream);
  ~KWAssetsManagerV2() override;

  rx::Signal<Groups> loadAllImageAssetGroups() { return loadGroups(1); }
  rx::Signal<Groups> loadAllVideoAssetGroups() { return loadGroups(2); }
  rx::Signal<Groups> loadAllAssetGroups() { return loadGroups(3); }
  // One value per change of the library, on the main loop.
  rx::Signal<rx::Unit> assetsLibraryDidChange() { return changes_.signal(); }
  // Forgets the album list it keeps (the next load reads the folder again).
  void cleanCache();

  // The asset of that identifier, or null when the library has none.
  static rx::Signal<std::shared_ptr<KWAsset>> loadAssetWithID(const std::string& identifier);

 private:
  rx::Signal<Groups> loadGroups(uint32_t mask);

  rx::Subject<rx::Unit> changes_;
  uint64_t changeToken_ = 0;
  std::optional<uint32_t> cachedMask_;
  Groups cachedGroups_;
};

}  // namespace tolvan
