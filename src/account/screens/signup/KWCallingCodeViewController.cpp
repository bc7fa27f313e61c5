/*
 * Runs two tables from one data source and delegate, telling them apart by the address of the
 * table that asks. Loading the view fills the country list and its sections once; each search text
 * then rebuilds the results, reloads the results table and sets its background. A tap in either
 * table goes through itemAt to select, which reports the country before it pops the screen. The
 * results table is handed to the base class together with the search bar and is not added to the
 * view here.
 */
#include "account/screens/signup/KWCallingCodeViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableIndexView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSearchBar.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::View;

// Given to the cell's constructor and to the dequeue call; the two must agree for a scrolled-off
// cell to be found again.
constexpr const char* kCellID = "KWCallingCodeElementCell";
constexpr double kHeaderHeight = 20;

// One country: its name from x = 20, its calling code 26 from the right edge.
class KWCallingCodeElementCell : public TableViewCell {
 public:
  // Fonts and colours are set once, here; setItem changes only the texts, so a reused cell keeps
  // its looks.
  KWCallingCodeElementCell() : TableViewCell(platform::ui::TableViewCellStyle::Default, kCellID) {
    auto common = kwAppThemeOf(this)->common();
    countryName_ = std::make_shared<Label>();
    countryName_->setFont(KWTheme::fontOfSize(15));
    countryName_->setTextColor(common->primaryTextColor());
    callingCode_ = std::make_shared<Label>();
    callingCode_->setFont(KWTheme::fontOfSize(15));
    callingCode_->setTextColor(common->primaryLighterTextColor());
    contentView().addSubview(countryName_);
    contentView().addSubview(callingCode_);
  }
  void setItem(const KWCountryPhoneCodeItem& item) {
    countryName_->setText(item.localizedName());
    callingCode_->setText("+" + item.callingCode());
    // The width of the code decides the room left for the name, so new texts need a new layout
    // even when the cell keeps its size.
    setNeedsLayout();
  }
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    const Rect b = bounds();
    // The code is measured first and the name gets what remains. In a cell 320 wide with a code 40
    // wide, the code starts at 320 - 26 - 40 = 254 and the name is 320 - 20 - 26 - 40 = 234 wide,
    // so it ends at 254, where the code begins.
    callingCode_->sizeToFit();
    const double codeWidth = callingCode_->frame().width();
    const double codeHeight = callingCode_->frame().height();
    callingCode_->setFrame(
        {b.width() - 26 - codeWidth, (b.height() - codeHeight) / 2, codeWidth, codeHeight});
    // In a cell too narrow for both, the name shrinks to zero width instead of a negative one.
    const double nameWidth = std::max(0.0, b.width() - 20 - 26 - codeWidth);
    const double nameHeight = countryName_->sizeThatFits({nameWidth, b.height()}).height;
    countryName_->setFrame({20, (b.height() - nameHeight) / 2, nameWidth, nameHeight});
  }

 private:
  std::shared_ptr<Label> countryName_, callingCode_;
};

}  // namespace

KWCallingCodeViewController::KWCallingCodeViewController() = default;

void KWCallingCodeViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_select_country");
  auto self = platform::sharedSelf(this);
  const double width = view()->bounds().width();

  searchBar_ = KWThemedSearchBar::create({0, 0, width, 44});
  searchBar_->setPlaceholder(kwPhraseOf(this, "ky_label_search"));
  view()->addSubview(searchBar_);
  setSearchBarGeneric(searchBar_);

  searchTableView_ = std::make_shared<TableView>(platform::ui::TableViewStyle::Plain);
  searchTableView_->setAccessibilityIdentifier(kSearchTableID);
  searchTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  searchTableView_->setTableFooterView(std::make_shared<View>());
  // An empty view that applySearchBackground shows with results and hides without them.
  searchTableView_->setBackgroundView(std::make_shared<View>());
  searchTableView_->setDataSource(self);
  searchTableView_->setDelegate(self);
  setSearchTableViewGeneric(searchTableView_);

  tableView_ = std::make_shared<TableView>(platform::ui::TableViewStyle::Plain);
  tableView_->setAccessibilityIdentifier(kCountryTableID);
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  view()->addSubview(tableView_);
  // The table was added after the search bar and would otherwise lie above it.
  view()->bringSubviewToFront(searchBar_.get());

  // Names and order are those of the app language now.
  auto& service = KWCountryPhoneService::sharedInstance();
  // The list must be filled before the sections, which are built from it, and both before the
  // reload, which makes the table ask for them. setSearchString filters this same list, so a
  // search made before loading finds nothing.
  all_ = service.itemsSortedByName();
  sections_ =
      callingCodeSections(all_, service.mainItemsSortedByName(), KWLanguage::devicePreferredLanguage());
  tableView_->reloadData();
  applySearchBackground();
  configureTheme();
}

void KWCallingCodeViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect b = view()->bounds();
  // The bar is placed only in search state 0; in any other state its frame is left as it is, so a
  // layout pass does not pull it back to the top.
  if (searchState() == 0 && searchBar_) searchBar_->setFrame({0, 0, b.width(), 44});
  if (tableView_) tableView_->setFrame({0, 44, b.width(), std::max(0.0, b.height() - 44)});
}

void KWCallingCodeViewController::configureTheme() {
  KWViewController::configureTheme();
  // Both checks matter: the theme may be applied before the tables exist, and a table may have no
  // index view.
  if (tableView_ && tableView_->sectionIndexView())
    tableView_->sectionIndexView()->setTintColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
  applySearchBackground();
}

// The results must be replaced before the reload, since the table reads its row count and cells
// from them, and before the background, which depends on whether there are any.
void KWCallingCodeViewController::setSearchString(const std::string& text) {
  searchResults_ = callingCodeSearchResults(all_, text);
  if (searchTableView_) searchTableView_->reloadData();
  applySearchBackground();
}

// Depends on the results and on the theme, so it has to run again after a change of either.
void KWCallingCodeViewController::applySearchBackground() {
  if (!searchTableView_) return;
  // Results cover the countries; no result leaves a dimmed veil over them.
  const bool any = !searchResults_.empty();
  if (searchTableView_->backgroundView()) searchTableView_->backgroundView()->setHidden(!any);
  searchTableView_->setBackgroundColor(any ? kwAppThemeOf(this)->common()->bgColor()
                                           : Color::rgba(0, 0, 0, 0.35));
}

void KWCallingCodeViewController::searchBarTextDidChange(const std::string& text) {
  setSearchString(text);
}

void KWCallingCodeViewController::searchBarDidCancelBlock() {
  // An empty text yields no results, so cancelling empties the table by the same path as typing.
  setSearchString("");
}

// The strong reference keeps the screen alive to the end of the method, even if the delegate or
// the pop lets go of the last other one. The navigation controller is asked for after the delegate
// has run, so if the delegate has already taken the screen off its stack and none is found,
// nothing is popped.
void KWCallingCodeViewController::select(const KWCountryPhoneCodeItem& item) {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->callingCodeVCDidSelectCallingCode(*this, item);
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// --- Tables ---------------------------------------------------------------------------

int64_t KWCallingCodeViewController::numberOfSections(TableView& table) {
  return &table == searchTableView_.get() ? 1 : static_cast<int64_t>(sections_.size());
}

int64_t KWCallingCodeViewController::numberOfRows(TableView& table, int64_t section) {
  // The results form a single section, so the section number is ignored here. For the country
  // table a section out of range has 0 rows.
  if (&table == searchTableView_.get()) return static_cast<int64_t>(searchResults_.size());
  return section >= 0 && section < static_cast<int64_t>(sections_.size())
             ? static_cast<int64_t>(sections_[static_cast<std::size_t>(section)].items.size())
             : 0;
}

// Unlike numberOfRows, this throws std::out_of_range for a bad position; a negative row becomes a
// huge unsigned number and throws too. The reference points into the lists and lasts only until
// they are rebuilt.
const std::shared_ptr<KWCountryPhoneCodeItem>& KWCallingCodeViewController::itemAt(
    TableView& table, const IndexPath& ip) const {
  if (&table == searchTableView_.get()) return searchResults_.at(static_cast<std::size_t>(ip.row));
  return sections_.at(static_cast<std::size_t>(ip.section)).items.at(static_cast<std::size_t>(ip.row));
}

std::shared_ptr<TableViewCell> KWCallingCodeViewController::cellForRow(TableView& table,
                                                                       const IndexPath& ip) {
  // The cast gives null both for no reusable cell and for a cell of another type; either way a new
  // one is made.
  auto cell = std::dynamic_pointer_cast<KWCallingCodeElementCell>(table.dequeueReusableCell(kCellID));
  if (!cell) cell = std::make_shared<KWCallingCodeElementCell>();
  cell->setItem(*itemAt(table, ip));
  return cell;
}

std::vector<std::string> KWCallingCodeViewController::sectionIndexTitles(TableView& table) {
  std::vector<std::string> titles;
  if (&table != tableView_.get()) return titles;
  // One title for each section, in the same order, so a title's position in the index is its
  // section number.
  for (const auto& section : sections_) titles.push_back(section.sectionTitle);
  return titles;
}

double KWCallingCodeViewController::heightForHeader(TableView& table, int64_t) {
  // The results table has no section titles, so it gets no header height, and viewForHeader
  // returns null for it.
  return &table == tableView_.get() ? kHeaderHeight : 0;
}

std::shared_ptr<View> KWCallingCodeViewController::viewForHeader(TableView& table, int64_t section) {
  if (&table != tableView_.get() || section < 0 || section >= static_cast<int64_t>(sections_.size()))
    return nullptr;
  auto header = std::make_shared<View>(Rect{0, 0, table.bounds().width(), kHeaderHeight});
  const auto common = kwAppThemeOf(this)->common();
  header->setBackgroundColor(common->bgColor());
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::mediumFontOfSize(15));
  label->setTextColor(common->primaryLighterTextColor());
  label->setText(sections_[static_cast<std::size_t>(section)].sectionTitle);
  label->setFrame({5, 0, std::max(0.0, table.bounds().width() - 5), kHeaderHeight});
  header->addSubview(label);
  return header;
}

void KWCallingCodeViewController::didSelectRow(TableView& table, const IndexPath& ip) {
  table.deselectRow(ip, true);
  // A copy, not a reference: the delegate may change the search text while it is being told, which
  // replaces the results the row came from.
  const KWCountryPhoneCodeItem item = *itemAt(table, ip);
  select(item);
}

}  // namespace tolvan
