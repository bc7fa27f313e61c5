#pragma once
// One item of a one-section collection view described by elements: its
// cell class, its size, whether it is selected and its tap block. The
// collection counterpart of the element table's rows.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace tolvan {

class KWCollElement;

// An item whose size follows the collection view's size and layout.
class KWCollElementDynamicSize {
 public:
  virtual ~KWCollElementDynamicSize() = default;
  virtual platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                            platform::ui::CollectionViewLayout& layout) = 0;
};

// A cell that holds its item.
class KWCollElementCell {
 public:
  virtual ~KWCollElementCell() = default;
  virtual std::shared_ptr<KWCollElement> element() const = 0;
  virtual void setElement(const std::shared_ptr<KWCollElement>& element) = 0;
};

class KWCollElement : public std::enable_shared_from_this<KWCollElement> {
 public:
  using TapBlock = std::function<void(KWCollElement&)>;

  KWCollElement() = default;
  virtual ~KWCollElement() = default;

  // The reuse identifier and class of the item's cells; empty in the base
  // class (every concrete item names one).
  virtual std::string cellClassName() const { return {}; }
  virtual std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const { return nullptr; }
  virtual platform::ui::Size cellSize() const { return {50, 50}; }

  // Dequeues a cell of the item's class and hands it the item.
  virtual std::shared_ptr<platform::ui::CollectionViewCell> cellForCollectionView(
      platform::ui::CollectionView& view, const platform::ui::IndexPath& ip);

  bool selected() const { return selected_; }
  void setSelected(bool s) { selected_ = s; }
  const TapBlock& onTapBlock() const { return onTapBlock_; }
  void setOnTapBlock(TapBlock f) { onTapBlock_ = std::move(f); }

 private:
  bool selected_ = false;
  TapBlock onTapBlock_;
};

}  // namespace tolvan
