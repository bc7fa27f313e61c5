#include "forum/picker/KWForumImagePickerAlbumsDatasource.h"

#include "forum/picker/KWForumImagePickerAlbumElement.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

std::shared_ptr<KWForumImagePickerAlbumsDatasource> KWForumImagePickerAlbumsDatasource::create(
    std::shared_ptr<KWAssetsManagerV2> manager) {
  auto ds = std::make_shared<KWForumImagePickerAlbumsDatasource>(manager);
  std::weak_ptr<KWForumImagePickerAlbumsDatasource> weak = ds;
  ds->setUp(
      nullptr,
      [weak](RZRootElement& root) {
        if (auto self = weak.lock()) self->build(root);
      },
      false);
  ds->setDefaultCellHeight(KWForumImagePickerAlbumElement::kHeight);
  if (manager)
    manager->assetsLibraryDidChange().subscribe(ds->lifetime_, [weak](rx::Unit) {
      auto self = weak.lock();
      if (self && self->hasType_) self->fetch();
    });
  return ds;
}

KWForumImagePickerAlbumsDatasource::KWForumImagePickerAlbumsDatasource(
    std::shared_ptr<KWAssetsManagerV2> manager)
    : manager_(manager) {}

void KWForumImagePickerAlbumsDatasource::setResourceType(uint32_t type) {
  resourceType_ = type;
  hasType_ = true;
  fetch();
}

void KWForumImagePickerAlbumsDatasource::fetch() {
  auto manager = manager_.lock();
  std::weak_ptr<KWForumImagePickerAlbumsDatasource> weak =
      std::static_pointer_cast<KWForumImagePickerAlbumsDatasource>(shared_from_this());
  auto apply = [weak](std::vector<std::shared_ptr<KWAssetsGroup>> groups) {
    auto self = weak.lock();
    if (!self) return;
    self->groups_ = std::move(groups);
    std::shared_ptr<KWAssetsGroup> pick;
    if (self->selected_)
      for (const auto& g : self->groups_)
        if (g->identifier() == self->selected_->identifier()) pick = g;
    if (!pick && !self->groups_.empty()) pick = self->groups_.front();
    self->refresh();
    if (pick) self->selectGroup(pick);
  };
  if (!manager) return apply({});
  auto signal = resourceType_ == 1   ? manager->loadAllVideoAssetGroups()
                : resourceType_ == 2 ? manager->loadAllAssetGroups()
                                     : manager->loadAllImageAssetGroups();
  // A failed fetch is an empty list.
  fetching_ =
      signal.subscribe([apply](const std::vector<std::shared_ptr<KWAssetsGroup>>& groups) { apply(groups); },
                       [apply](const platform::Error&) { apply({}); });
}

void KWForumImagePickerAlbumsDatasource::selectGroup(const std::shared_ptr<KWAssetsGroup>& group) {
  selected_ = group;
  refresh();
  didSelect_.sendNext(group);
}

void KWForumImagePickerAlbumsDatasource::build(RZRootElement& root) {
  RZElement::Elements rows;
  std::weak_ptr<KWForumImagePickerAlbumsDatasource> weak =
      std::static_pointer_cast<KWForumImagePickerAlbumsDatasource>(shared_from_this());
  for (const auto& g : groups_) {
    auto row = std::make_shared<KWForumImagePickerAlbumElement>(g);
    row->setSelected(selected_ && selected_->identifier() == g->identifier());
    row->setAccessibilityLabel(g->title());
    row->setOnTap([weak, g](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      self->selectGroup(g);
      self->didDismiss_.sendNext(rx::Unit{});
    });
    rows.push_back(std::move(row));
  }
  root.setSections({RZSectionElement::create(std::move(rows))});
}

}  // namespace tolvan
