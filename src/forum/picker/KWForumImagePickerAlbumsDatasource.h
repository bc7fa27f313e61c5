#pragma once
// The album list of the picker's popover: the albums of the resource type
// (fetched again on every library change), one 72-point row each. Setting
// the resource type fetches them and selects the album selected before when
// it is still there (by identifier), else the first; a tap selects an album
// and asks for the popover to close.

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

  // 0 photos, 1 videos, 2 both.
  void setResourceType(uint32_t type);
  uint32_t resourceType() const { return resourceType_; }
  rx::Signal<std::shared_ptr<KWAssetsGroup>> didSelectAssetGroup() { return didSelect_.signal(); }
  rx::Signal<rx::Unit> didDismissPopover() { return didDismiss_.signal(); }

  const std::vector<std::shared_ptr<KWAssetsGroup>>& groups() const { return groups_; }
  const std::shared_ptr<KWAssetsGroup>& selectedGroup() const { return selected_; }
  void selectGroup(const std::shared_ptr<KWAssetsGroup>& group);

 private:
  void fetch();
  void build(RZRootElement& root);

  std::weak_ptr<KWAssetsManagerV2> manager_;
  uint32_t resourceType_ = 0;
  bool hasType_ = false;
  std::vector<std::shared_ptr<KWAssetsGroup>> groups_;
  std::shared_ptr<KWAssetsGroup> selected_;
  rx::Subject<std::shared_ptr<KWAssetsGroup>> didSelect_;
  rx::Subject<rx::Unit> didDismiss_;
  rx::Lifetime lifetime_;
  rx::Subscription fetching_;
};

}  // namespace tolvan
