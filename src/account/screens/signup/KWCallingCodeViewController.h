#pragma once
// The calling-code picker: every supported country with its calling code,
// the featured countries first under "#", then by the index titles of the
// device's language with a section index, and a search bar that filters the
// countries by name. A tap (in either table) tells the delegate the country
// and pops the picker; Back reports nothing.

#include <memory>
#include <string>
#include <vector>

#include "account/screens/signup/KWCallingCodeDatasource.h"
#include "account/signup/KWCountryPhoneCodeItem.h"
#include "platform/ui/TableView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWCallingCodeViewController;
class KWThemedSearchBar;

class KWCallingCodeViewControllerDelegate {
 public:
  virtual ~KWCallingCodeViewControllerDelegate() = default;
  virtual void callingCodeVCDidSelectCallingCode(KWCallingCodeViewController& vc,
                                                 const KWCountryPhoneCodeItem& item) = 0;
};

class KWCallingCodeViewController : public KWViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
 public:
  static constexpr const char* kCountryTableID = "callingCode.countries";
  static constexpr const char* kSearchTableID = "callingCode.search";

  KWCallingCodeViewController();
  std::string className() const override { return "KWCallingCodeViewController"; }
  void setDelegate(std::weak_ptr<KWCallingCodeViewControllerDelegate> d) { delegate_ = std::move(d); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  const std::vector<KWCallingCodeSection>& sections() const { return sections_; }
  const KWCountryPhoneService::Items& searchResults() const { return searchResults_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::TableView>& searchTableView() const { return searchTableView_; }
  // Sets the search text: the results are built again.
  void setSearchString(const std::string& text);
  // What a tap on a row does, in either table.
  void select(const KWCountryPhoneCodeItem& item);

  // --- Tables -------------------------------------------------------------------------
  int64_t numberOfSections(platform::ui::TableView& table) override;
  int64_t numberOfRows(platform::ui::TableView& table, int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& ip) override;
  std::vector<std::string> sectionIndexTitles(platform::ui::TableView& table) override;
  double heightForHeader(platform::ui::TableView& table, int64_t section) override;
  std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& table, int64_t section) override;
  void didSelectRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

 protected:
  void searchBarTextDidChange(const std::string& text) override;
  void searchBarDidCancelBlock() override;

 private:
  const std::shared_ptr<KWCountryPhoneCodeItem>& itemAt(platform::ui::TableView& table,
                                                        const platform::ui::IndexPath& ip) const;
  void applySearchBackground();

  std::weak_ptr<KWCallingCodeViewControllerDelegate> delegate_;
  std::shared_ptr<KWThemedSearchBar> searchBar_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::TableView> searchTableView_;
  std::vector<KWCallingCodeSection> sections_;
  KWCountryPhoneService::Items all_;
  KWCountryPhoneService::Items searchResults_;
};

}  // namespace tolvan
