#pragma once
// The region picker: the seven regions in a fixed order with the current
// one checked, and a warning each time the page comes into view. The choice
// is applied when the user leaves: the hub stores it as the user's region,
// announces the change, and the root UI is rebuilt.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class RZLabelCheckmarkElement;

class KWRegionSelectViewController : public KWElementsViewController {
 public:
  explicit KWRegionSelectViewController(KWScreenContext context);
  std::string className() const override { return "KWRegionSelectViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_region"; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void configureTheme() override;

  // The fixed list first, in its order; other codes after them by display
  // name, ignoring case.
  std::vector<std::string> sortedCountryCodes() const;
  const std::shared_ptr<RZLabelCheckmarkElement>& selectedElement() const { return selectedElement_; }
  void didTapCountry(RZElement& element);

 private:
  void buildElements(RZRootElement& root);

  KWScreenContext context_;
  std::map<std::string, std::string> countryCodeToDisplayName_;
  std::shared_ptr<RZLabelCheckmarkElement> selectedElement_;
};

}  // namespace tolvan
