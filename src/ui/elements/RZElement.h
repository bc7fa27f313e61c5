#pragma once
// One row of an element table: it vends and configures its cell, maps to a
// visible index path (rows expand to show their children flat below them)
// and routes a tap to its target's selector or to its tap block, always on
// a later turn of the main loop. Sections and the root are elements too.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace tolvan {

class RZElementCell;
class RZRootElement;
class RZSectionElement;

// Which separator lines a row's cell shows.
enum RZElementBorderStyle : uint32_t {
  RZElementBorderStyleNone = 0,
  RZElementBorderStyleTop = 1,
  RZElementBorderStyleBottom = 2,
  RZElementBorderStyleBoth = 3,
};

class RZElement : public std::enable_shared_from_this<RZElement> {
 public:
  using Elements = std::vector<std::shared_ptr<RZElement>>;
  // A selector bound to its target's class: called with the live target.
  using Selector = std::function<void(const std::shared_ptr<void>& target, RZElement& element)>;
  using SeparatorLayout =
      std::function<void(const platform::ui::Rect& contentBounds, platform::ui::View& separator)>;
  using TapBlock = std::function<void(RZElement& element)>;

  RZElement();
  virtual ~RZElement();
  RZElement(const RZElement&) = delete;
  RZElement& operator=(const RZElement&) = delete;

  virtual std::string className() const { return "RZElement"; }
  // The reuse identifier of the row's cells: the class name.
  std::string identifier() const { return className(); }
  // A new cell of the row's cell class, registered with the theme.
  virtual std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const;

  // A reused or new cell, configured from the row (subclasses call this
  // first, then set their content).
  virtual std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView);
  // The row's visible index path, or nullopt when it is not in the tree.
  std::optional<platform::ui::IndexPath> indexPathForTableView(platform::ui::TableView& tableView) const;
  // What a tap on the row does: the expansion toggle at once, then the
  // action on a later turn of the main loop.
  void selectedCellForTableView(platform::ui::TableView& tableView, bool animated = false);
  void expandChildrenInTableView(platform::ui::TableView& tableView, bool animated);
  void collapseChildrenInTableView(platform::ui::TableView& tableView, bool animated);
  void toggleExpansion(platform::ui::TableView& tableView, bool animated);

  // The tap action: `method` of `target` (held weakly) with this row.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(RZElement&)) {
    addTarget(std::weak_ptr<void>(target), bind(method));
  }
  void addTarget(std::weak_ptr<void> target, Selector selector);
  template <class T>
  void addAccessoryTarget(const std::shared_ptr<T>& target, void (T::*method)(RZElement&)) {
    addAccessoryTarget(std::weak_ptr<void>(target), bind(method));
  }
  void addAccessoryTarget(std::weak_ptr<void> target, Selector selector);
  // True while the target lives and a selector is set.
  bool targetAnswersSelector() const;
  bool accessoryTargetAnswersSelector() const;
  // Calls the accessory selector on its target at once; false when it does not answer.
  bool sendAccessoryAction();

  void flushTopSeperator();
  void flushBottomSeperator();

  // `key` when not empty, else the row's description (which names the object).
  std::string uniqueIdentifier() const;
  std::string description() const;

  // A copy of the same class: children deep-copied, flags, key, accessory,
  // actions and border style; colours, separator blocks and links are not.
  virtual std::shared_ptr<RZElement> copy() const;

  // --- Fields -------------------------------------------------------------
  std::shared_ptr<RZElementCell> cell() const { return cell_.lock(); }
  uint64_t rowIndexInSection() const { return rowIndexInSection_; }
  void setRowIndexInSection(uint64_t i) { rowIndexInSection_ = i; }
  // Empty when the row has no children array; hasChildrenArray tells the two apart.
  const Elements& children() const;
  bool hasChildrenArray() const { return children_.has_value(); }
  void setChildren(std::optional<Elements> children) { children_ = std::move(children); }
  bool isChildrenActive() const { return isChildrenActive_; }
  // Registers (or unregisters) the row's index with the root.
  void setIsChildrenActive(bool active);
  bool hasNextPage() const { return hasNextPage_; }
  void setHasNextPage(bool v) { hasNextPage_ = v; }
  std::shared_ptr<RZRootElement> rootElement() const { return rootElement_.lock(); }
  void setRootElement(const std::shared_ptr<RZRootElement>& root) { rootElement_ = root; }
  std::shared_ptr<RZSectionElement> sectionElement() const { return sectionElement_.lock(); }
  void setSectionElement(const std::shared_ptr<RZSectionElement>& s) { sectionElement_ = s; }
  const SeparatorLayout& layoutTopSeperator() const { return layoutTopSeperator_; }
  void setLayoutTopSeperator(SeparatorLayout f) { layoutTopSeperator_ = std::move(f); }
  const SeparatorLayout& layoutBottomSeperator() const { return layoutBottomSeperator_; }
  void setLayoutBottomSeperator(SeparatorLayout f) { layoutBottomSeperator_ = std::move(f); }
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }
  const std::shared_ptr<platform::ui::View>& cellAccessoryView() const { return cellAccessoryView_; }
  virtual void setCellAccessoryView(std::shared_ptr<platform::ui::View> v) {
    cellAccessoryView_ = std::move(v);
  }
  // 0 none, 1 disclosure indicator, 2 detail disclosure, 3 checkmark.
  int64_t cellAccessoryType() const { return cellAccessoryType_; }
  void setCellAccessoryType(int64_t t) { cellAccessoryType_ = t; }
  uint32_t borderStyle() const { return borderStyle_; }
  void setBorderStyle(uint32_t s) { borderStyle_ = s; }
  const std::optional<platform::ui::Color>& topSeparatorColor() const { return topSeparatorColor_; }
  void setTopSeparatorColor(std::optional<platform::ui::Color> c) { topSeparatorColor_ = std::move(c); }
  const std::optional<platform::ui::Color>& bottomSeparatorColor() const { return bottomSeparatorColor_; }
  void setBottomSeparatorColor(std::optional<platform::ui::Color> c) { bottomSeparatorColor_ = std::move(c); }
  const TapBlock& onTap() const { return onTap_; }
  void setOnTap(TapBlock f) { onTap_ = std::move(f); }
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string l) { accessibilityLabel_ = std::move(l); }

 protected:
  // A new row of the same class as made by its plain initialiser.
  virtual std::shared_ptr<RZElement> newInstance() const;
  void storeCell(const std::shared_ptr<RZElementCell>& cell) { cell_ = cell; }

 private:
  template <class T>
  static Selector bind(void (T::*method)(RZElement&)) {
    return [method](const std::shared_ptr<void>& t, RZElement& e) { (static_cast<T*>(t.get())->*method)(e); };
  }

  std::weak_ptr<RZElementCell> cell_;
  uint64_t rowIndexInSection_ = 0;
  std::optional<Elements> children_;
  bool isChildrenActive_ = false;
  bool hasNextPage_ = false;
  std::weak_ptr<RZRootElement> rootElement_;
  std::weak_ptr<RZSectionElement> sectionElement_;
  SeparatorLayout layoutTopSeperator_;
  SeparatorLayout layoutBottomSeperator_;
  std::string key_;
  std::shared_ptr<platform::ui::View> cellAccessoryView_;
  int64_t cellAccessoryType_ = 0;
  std::weak_ptr<void> target_;
  Selector selector_;
  std::weak_ptr<void> accessoryTarget_;
  Selector accessorySelector_;
  uint32_t borderStyle_ = RZElementBorderStyleBottom;
  std::optional<platform::ui::Color> topSeparatorColor_;
  std::optional<platform::ui::Color> bottomSeparatorColor_;
  TapBlock onTap_;
  std::string accessibilityLabel_;
};

}  // namespace tolvan
