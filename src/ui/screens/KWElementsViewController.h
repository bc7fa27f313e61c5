#pragma once
// Ready-made list screens on the base screen: KWElementsViewController owns
// a plain table filling its view and an element data source filled from a
// build block (a settings screen hands over its block once and refreshes
// when its data change); KWSectionViewController shows one of several child
// screens under a segmented control in the navigation bar.

#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWSegmentedControl;
class RZElement;
class RZRootElement;

class KWElementsViewController : public KWViewController {
 public:
  KWElementsViewController();
  ~KWElementsViewController() override;
  std::string className() const override { return "KWElementsViewController"; }

  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  std::shared_ptr<RZRootElement> rootElement() const;
  bool ignoreContentInsets() const { return ignoreContentInsets_; }
  void setIgnoreContentInsets(bool v) { ignoreContentInsets_ = v; }
  platform::ui::Point previousContentOffset() const { return previousContentOffset_; }

  // Lays the view out, makes the data source with the block and refreshes.
  void instantiateBuildBlock(RZElementsDatasource::BuildBlock buildBlock);
  void refresh();
  // The road of a tap on each row, without animation.
  void expandElements(const std::vector<std::shared_ptr<RZElement>>& elements);
  void updateTableInsets();
  // The rows are built again: their words come from the build block.
  void languageDidChange() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  bool ignoreContentInsets_ = false;
  platform::ui::Point previousContentOffset_;
};

class KWSectionViewController : public KWViewController {
 public:
  static std::shared_ptr<KWSectionViewController> create(
      std::vector<std::shared_ptr<platform::ui::ViewController>> children);
  KWSectionViewController();
  std::string className() const override { return "KWSectionViewController"; }

  KWSegmentedControl& segmentControl() const { return *segmentControl_; }
  const std::shared_ptr<platform::ui::ViewController>& selectedViewController() const { return selected_; }
  void setSelectedViewController(const std::shared_ptr<platform::ui::ViewController>& child);
  platform::ui::View& contentView();
  void didTapSegmentControl();
  bool showNavigationBar() const override;
  // The segments take the children's titles again (the children have
  // followed the change first).
  void languageDidChange() override;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 protected:
  // Once, on a screen owned by a shared pointer (create does it).
  void setUpChildren(std::vector<std::shared_ptr<platform::ui::ViewController>> children);

 private:
  int indexOf(const platform::ui::ViewController* child) const;

  std::shared_ptr<KWSegmentedControl> segmentControl_;
  platform::Subscription segmentChanges_;
  std::shared_ptr<platform::ui::ViewController> selected_;
  std::shared_ptr<platform::ui::View> contentView_;
};

}  // namespace tolvan
