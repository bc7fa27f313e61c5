/*
 * Keeps the loaded albums, the selected one and its index in step and builds the rows from them.
 * Data enters through fetchAlbums and ends in didLoad, which looks for the earlier selection in
 * the new list. From there, as from a tap, setSelectedIndex stores the choice, emits it and
 * refreshes. The manager is held weakly, so this list does not keep it alive.
 */
#include "forum/picker/KWForumImagePickerAlbumsDatasource.h"

#include "forum/picker/KWForumImagePickerAlbumElement.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

// Use this and not the constructor: the callbacks need a weak reference to an object already owned
// by a shared_ptr, and setUp is called only here.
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
  // Until it is released; before a type is set there is nothing to reload.
  if (manager)
    manager->assetsLibraryDidChange().subscribe(ds->lifetime_, [weak](rx::Unit) {
      auto self = weak.lock();
      if (self && self->hasType_) self->fetchAlbums();
    });
  return ds;
}

KWForumImagePickerAlbumsDatasource::KWForumImagePickerAlbumsDatasource(
    std::shared_ptr<KWAssetsManagerV2> manager)
    : manager_(manager) {}

// Completes both signals so that subscribers see an end when the list goes away.
KWForumImagePickerAlbumsDatasource::~KWForumImagePickerAlbumsDatasource() {
  didSelect_.sendCompleted();
  didDismiss_.sendCompleted();
}

void KWForumImagePickerAlbumsDatasource::setResourceType(uint32_t type) {
  resourceType_ = type;
  hasType_ = true;
  fetchAlbums();
  // Refreshes even when fetchAlbums loaded nothing, as it does for a type above 2 or a manager
  // that is gone.
  refresh();
}

void KWForumImagePickerAlbumsDatasource::fetchAlbums() {
  auto manager = manager_.lock();
  if (!manager || resourceType_ > 2) return;  // no load: the list stays as it was
  auto weak = platform::weakSelf(this);
  auto signal = resourceType_ == 1   ? manager->loadAllVideoAssetGroups()
                : resourceType_ == 2 ? manager->loadAllAssetGroups()
                                     : manager->loadAllImageAssetGroups();
  // A failed load is an empty list.
  fetching_ = signal.subscribe(
      [weak](const std::vector<std::shared_ptr<KWAssetsGroup>>& groups) {
        if (auto self = weak.lock()) self->didLoad(groups);
      },
      [weak](const platform::Error&) {
        if (auto self = weak.lock()) self->didLoad({});
      });
}

// If the selected album moved from index 2 to 0, it is selected again at 0 and selected_ becomes
// the newly loaded object. After an empty load selected_ keeps the old album, so a later load can
// still find it.
void KWForumImagePickerAlbumsDatasource::didLoad(std::vector<std::shared_ptr<KWAssetsGroup>> groups) {
  groups_ = std::move(groups);
  if (selected_)
    for (size_t i = 0; i < groups_.size(); ++i)
      if (groups_[i]->isEqual(*selected_)) return setSelectedIndex(i);
  setSelectedIndex(0);
  // An empty list selects nothing; its (empty) rows still show.
  if (groups_.empty()) refresh();
}

void KWForumImagePickerAlbumsDatasource::setSelectedIndex(uint64_t index) {
  if (index >= groups_.size()) return;
  selectedIndex_ = index;
  // Index and album are stored before the emission, so a subscriber that reads them back gets the
  // new choice.
  selected_ = groups_[index];
  didSelect_.sendNext(selected_);
  refresh();
}

void KWForumImagePickerAlbumsDatasource::build(RZRootElement& root) {
  RZElement::Elements rows;
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < groups_.size(); ++i) {
    auto row = std::make_shared<KWForumImagePickerAlbumElement>(groups_[i]);
    // An index of 0 is also the starting value, so selected_ has to tell whether anything is
    // chosen.
    row->setSelected(selected_ && i == selectedIndex_);
    row->setAccessibilityLabel(groups_[i]->title());
    row->setOnTap([weak, i](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      // Selects before asking to close, so listeners have the new album when the popover goes. An
      // index from an outdated row is stopped by the range check.
      self->setSelectedIndex(i);
      self->didDismiss_.sendNext(rx::Unit{});
    });
    rows.push_back(std::move(row));
  }
  root.setSections({RZSectionElement::create(std::move(rows))});
}

}  // namespace tolvan
