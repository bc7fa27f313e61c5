#pragma once
// Answers a table view's data source and delegate questions for a tree of
// elements. On every refresh the build block fills the root again; rows
// that had a children array keep their expansion by unique identifier; the
// table reloads and keeps its scroll position. Feature data sources
// subclass it and override buildElements.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableView.h"

namespace tolvan {

class RZElement;
class RZRootElement;

class RZElementsDatasource : public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public std::enable_shared_from_this<RZElementsDatasource> {
 public:
  using BuildBlock = std::function<void(RZRootElement& root)>;

  // Makes the data source the table's data source and delegate (a null
  // table: none). Nothing is built until refresh.
  static std::shared_ptr<RZElementsDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock,
      bool useAutomaticDimensions = false);
  static std::shared_ptr<RZElementsDatasource> create(BuildBlock buildBlock = {}) {
    return create(nullptr, std::move(buildBlock));
  }
  RZElementsDatasource();
  ~RZElementsDatasource() override;

  const std::shared_ptr<RZRootElement>& rootElement() const { return rootElement_; }
  void setRootElement(std::shared_ptr<RZRootElement> root) { rootElement_ = std::move(root); }
  std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_.lock(); }
  // Held weakly; the separator style becomes none. Does not set the table's
  // data source or delegate.
  void setTableView(const std::shared_ptr<platform::ui::TableView>& tableView);
  const BuildBlock& buildBlock() const { return buildBlock_; }

  // 44 while the stored value is the −1 sentinel.
  double defaultCellHeight() const { return defaultCellHeight_ == -1 ? 44 : defaultCellHeight_; }
  void setDefaultCellHeight(double h) { defaultCellHeight_ = h; }
  const std::optional<double>& defaultSectionHeaderHeight() const { return defaultSectionHeaderHeight_; }
  void setDefaultSectionHeaderHeight(std::optional<double> h) { defaultSectionHeaderHeight_ = h; }
  const std::optional<double>& defaultSectionFooterHeight() const { return defaultSectionFooterHeight_; }
  void setDefaultSectionFooterHeight(std::optional<double> h) { defaultSectionFooterHeight_ = h; }
  bool autoDeselect() const { return autoDeselect_; }
  void setAutoDeselect(bool v) { autoDeselect_ = v; }

  virtual void buildElements();
  void refresh();
  // A new data source for `tableView` with the same block, defaults and a copy of the tree.
  std::shared_ptr<RZElementsDatasource> copyWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView) const;
  bool isEmpty() const;
  bool isScrollAtBottom() const;
  std::optional<platform::ui::IndexPath> indexPathOfLastElement() const;
  // type 0 header, 1 footer: the section's view, else a new empty view in the section's colour.
  std::shared_ptr<platform::ui::View> viewForHeaderFooterInSection(int64_t section, int type) const;

  // --- Table questions --------------------------------------------------------
  int64_t numberOfSections(platform::ui::TableView&) override;
  int64_t numberOfRows(platform::ui::TableView&, int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&,
                                                          const platform::ui::IndexPath&) override;
  std::optional<std::string> titleForHeader(platform::ui::TableView&, int64_t section) override;
  std::optional<std::string> titleForFooter(platform::ui::TableView&, int64_t section) override;
  double heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;
  double heightForHeader(platform::ui::TableView&, int64_t section) override;
  double heightForFooter(platform::ui::TableView&, int64_t section) override;
  std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView&, int64_t section) override;
  std::shared_ptr<platform::ui::View> viewForFooter(platform::ui::TableView&, int64_t section) override;
  void didSelectRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;

 protected:
  // Subclasses made with std::make_shared call this to take a table and block.
  void setUp(const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock,
             bool useAutomaticDimensions);

 private:
  double headerFooterHeight(platform::ui::TableView&, int64_t section, bool header) const;

  std::shared_ptr<RZRootElement> rootElement_;
  std::weak_ptr<platform::ui::TableView> tableView_;
  BuildBlock buildBlock_;
  double defaultCellHeight_ = -1;
  std::optional<double> defaultSectionHeaderHeight_;
  std::optional<double> defaultSectionFooterHeight_;
  bool autoDeselect_ = false;
};

// Reloads exactly the rows of the elements that are in the table's tree.
void reloadElements(platform::ui::TableView& tableView,
                    const std::vector<std::shared_ptr<RZElement>>& elements);

}  // namespace tolvan
