/*
 * Supplies an item's cell, passing the item on only to cells that can hold one; the item must be
 * owned by a shared_ptr.
 */
#include "ui/elements/KWCollElement.h"

#include "platform/ui/CollectionView.h"

namespace tolvan {

std::shared_ptr<platform::ui::CollectionViewCell> KWCollElement::cellForCollectionView(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
  auto cell = view.dequeueReusableCell(cellClassName(), ip);
  if (auto* holder = dynamic_cast<KWCollElementCell*>(cell.get())) holder->setElement(shared_from_this());
  return cell;
}

}  // namespace tolvan
