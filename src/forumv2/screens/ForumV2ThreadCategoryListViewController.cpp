#include "forumv2/screens/ForumV2ThreadCategoryListViewController.h"

#include "forumv2/screens/ForumV2CategoryListElement.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWBarButtonItem.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

std::shared_ptr<ForumV2ThreadCategoryListViewController> ForumV2ThreadCategoryListViewController::create(
    std::vector<ForumV2CategoryItem> categories) {
  return KWViewController::make<ForumV2ThreadCategoryListViewController>(std::move(categories));
}

ForumV2ThreadCategoryListViewController::ForumV2ThreadCategoryListViewController(
    std::vector<ForumV2CategoryItem> categories)
    : categories_(std::move(categories)),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain)),
      didFinish_(rx::HotSignal<ForumV2CategoryItem>::pipe()) {}

ForumV2ThreadCategoryListViewController::~ForumV2ThreadCategoryListViewController() {
  didFinish_.input.sendCompleted();
}

void ForumV2ThreadCategoryListViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setupViews();
  setupConstraints();
  auto weak = platform::weakSelf(this);
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    auto self = weak.lock();
    if (!self) return;
    RZElement::Elements rows;
    for (const auto& category : self->categories_) {
      auto row = std::make_shared<ForumV2CategoryListElement>(category.categoryDisplayName());
      row->setOnTap([weak, category](RZElement&) {
        if (auto me = weak.lock()) me->choose(category);
      });
      rows.push_back(row);
    }
    if (!rows.empty()) rows.back()->flushBottomSeperator();
    root.setSections({RZSectionElement::create(rows)});
  });
  datasource_->refresh();
  configureTheme();
}

void ForumV2ThreadCategoryListViewController::setupViews() {
  setTitlePhrase("ky_label_category");
  view()->addSubview(tableView_);
}

void ForumV2ThreadCategoryListViewController::setupConstraints() {
  auto root = view();
  tableView_->makeConstraints([&](platform::ui::ConstraintMaker& make) { make.edges().equalTo(root); });
}

void ForumV2ThreadCategoryListViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(this);
  if (!theme || !datasource_) return;
  tableView_->setBackgroundColor(theme->common()->bgColor());
  datasource_->refresh();
}

void ForumV2ThreadCategoryListViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  if (!navigationItem().leftBarButtonItems().empty()) return;
  auto weak = platform::weakSelf(this);
  navigationItem().setLeftBarButtonItem(KWBarButtonItem::barButtonItemTitle(
      kwPhraseOf(this, "ky_drawer_close"), weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapClose();
      },
      1));
}

void ForumV2ThreadCategoryListViewController::choose(const ForumV2CategoryItem& item) {
  // One outcome: a second tap while the list closes reports nothing more.
  if (finished_) return;
  finished_ = true;
  didFinish_.input.sendValue(item);
  dismissViewController(true, nullptr);
}

void ForumV2ThreadCategoryListViewController::didTapClose() {
  dismissViewController(true, nullptr);
  if (finished_) return;
  finished_ = true;
  didFinish_.input.sendFailed(makeError(CommonErrors::userCancelled));
}

}  // namespace tolvan
