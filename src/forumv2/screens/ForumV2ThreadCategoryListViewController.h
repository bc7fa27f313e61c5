#pragma once
// The thread editor's category chooser: a plain full-screen list titled
// "Category", one row per category (the pseudo category 0 shown as "No
// category"), with a close button left in the bar. The opener wraps it in a
// navigation controller, presents it and observes `didFinish`: the tapped
// category once, before the list closes, or the user-cancelled error when it
// is closed; completion when the screen is released.

#include <memory>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "rx/HotSignal.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class RZElementsDatasource;

class ForumV2ThreadCategoryListViewController : public KWViewController {
 public:
  static std::shared_ptr<ForumV2ThreadCategoryListViewController> create(
      std::vector<ForumV2CategoryItem> categories);
  explicit ForumV2ThreadCategoryListViewController(std::vector<ForumV2CategoryItem> categories);
  ~ForumV2ThreadCategoryListViewController() override;
  std::string className() const override { return "ForumV2ThreadCategoryListViewController"; }
  // The close button, not a back button: a left button already set stays.
  bool shouldCustomizeBackButton() const override { return false; }

  rx::HotSignal<ForumV2CategoryItem> didFinish() const { return didFinish_.output; }
  const std::vector<ForumV2CategoryItem>& categories() const { return categories_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void configureTheme() override;
  void didTapClose();

 private:
  void setupViews();
  void setupConstraints();
  void choose(const ForumV2CategoryItem& item);

  std::vector<ForumV2CategoryItem> categories_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  rx::HotSignal<ForumV2CategoryItem>::Pipe didFinish_;
  bool finished_ = false;
};

}  // namespace tolvan
