#pragma once
// The album list of the picker's popover: the albums of the resource type
// (0 pictures, 1 videos, 2 both; any other type loads nothing), fetched
// when the type is set and again on every change of the album lists, one
// 72-point row each with the selected album ticked. Every load selects
// again (the album selected before, by identifier, when it is still there,
// else the first) and emits it, so the picker rebuilds its grid; a tap
// selects an album and then asks for the popover to close.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWAssetsGroup;
class KWAssetsManagerV2;

class KWForumImagePickerAlbumsDatasource : public RZElementsDatasource {
 public:
  static std::shared_ptr<KWForumImagePickerAlbumsDatasource> create(
      std::shared_ptr<KWAssetsManagerV2> manager);
  explicit KWForumImagePickerAlbumsDatasource(std::shared_ptr<KWAssetsManagerV2> manager);
  ~KWForumImagePickerAlbumsDatasource() override;

  void setResourceType(uint32_t type);
  uint32_t resourceType() const { return resourceType_; }
  void fetchAlbums();
  // Ignored at or past the end of the list.
  void setSelectedIndex(uint64_t index);
  uint64_t selectedIndex() const { return selectedIndex_; }
  rx::Signal<std::shared_ptr<KWAssetsGroup>> didSelectAssetGroup() { return didSelect_.signal(); }
  rx::Signal<rx::Unit> didDismissPopover() { return didDismiss_.signal(); }

  const std::vector<std::shared_ptr<KWAssetsGroup>>& assetGroups() const { return groups_; }
  const std::vector<std::shared_ptr<KWAssetsGroup>>& groups() const { return groups_; }
  const std::shared_ptr<KWAssetsGroup>& selectedAssetGroup() const { return selected_; }
  const std::shared_ptr<KWAssetsGroup>& selectedGroup() const { return selected_; }

 private:
  void build(RZRootElement& root);
  void didLoad(std::vector<std::shared_ptr<KWAssetsGroup>> groups);

  std::weak_ptr<KWAssetsManagerV2> manager_;
  uint32_t resourceType_ = 0;
  bool hasType_ = false;
  std::vector<std::shared_ptr<KWAssetsGroup>> groups_;
  std::shared_ptr<KWAssetsGroup> selected_;
  uint64_t selectedIndex_ = 0;
  rx::Subject<std::shared_ptr<KWAssetsGroup>> didSelect_;
  rx::Subject<rx::Unit> didDismiss_;
  rx::Lifetime lifetime_;
  rx::Subscription fetching_;
};

}  // namespace tolvan
