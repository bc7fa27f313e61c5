#include "media/assets/KWAssetsManagerV2.h"

#include "media/assets/KWAssetsGroup.h"
#include "media/model/KWAsset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/photos/PhotoLibrary.h"

namespace tolvan {

KWAssetsManagerV2::KWAssetsManagerV2(KWClientStream& stream) : KWManager(stream, "KWAssetsManagerV2") {
  // The library calls on the main loop; the destructor removes the observer first.
  changeToken_ = platform::photos::PhotoLibrary::shared().addChangeObserver([this] {
    cachedMask_.reset();
    cachedGroups_.clear();
    changes_.sendNext(rx::Unit{});
  });
}

KWAssetsManagerV2::~KWAssetsManagerV2() {
  platform::photos::PhotoLibrary::shared().removeChangeObserver(changeToken_);
}

void KWAssetsManagerV2::cleanCache() {
  cachedMask_.reset();
  cachedGroups_.clear();
}

rx::Signal<KWAssetsManagerV2::Groups> KWAssetsManagerV2::loadGroups(uint32_t mask) {
  auto weak = weakSelf(this);
  return rx::Signal<Groups>::create([weak, mask](const rx::Subscriber<Groups>& sub) {
    auto self = weak.lock();
    if (self && self->cachedMask_ == mask) {
      sub.sendNext(self->cachedGroups_);
      sub.sendCompleted();
      return rx::Disposable();
    }
    auto& library = platform::photos::PhotoLibrary::shared();
    library.perform([weak, mask, sub, &library] {
      Groups groups;
      for (auto& album : library.albums(mask)) {
        const auto count = static_cast<int64_t>(library.assets(album.identifier, mask).size());
        groups.push_back(std::make_shared<KWAssetsGroup>(std::move(album), mask, count, library));
      }
      platform::dispatchMain([weak, mask, sub, groups = std::move(groups)] {
        if (auto self = weak.lock()) {
          self->cachedMask_ = mask;
          self->cachedGroups_ = groups;
        }
        sub.sendNext(groups);
        sub.sendCompleted();
      });
    });
    return rx::Disposable();
  });
}

rx::Signal<std::shared_ptr<KWAsset>> KWAssetsManagerV2::loadAssetWithID(const std::string& identifier) {
  return rx::Signal<std::shared_ptr<KWAsset>>::create(
      [identifier](const rx::Subscriber<std::shared_ptr<KWAsset>>& sub) {
        auto& library = platform::photos::PhotoLibrary::shared();
        library.perform([identifier, sub, &library] {
          auto asset = library.asset(identifier);
          platform::dispatchMain([sub, asset = std::move(asset), &library] {
            sub.sendNext(asset ? std::make_shared<KWAsset>(*asset, library) : nullptr);
            sub.sendCompleted();
          });
        });
        return rx::Disposable();
      });
}

}  // namespace tolvan
