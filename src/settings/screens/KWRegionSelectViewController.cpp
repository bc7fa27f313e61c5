/*
 * Builds a table with one checkable row per region code and keeps the pick in selectedElement_
 * until the page is left. The block given in viewDidLoad runs buildElements, which checks the row
 * of the hub's region, and didTapCountry then moves the check without telling the hub.
 * viewWillDisappear compares the checked row's key with the hub's region and applies a difference.
 * Rebuilding the rows starts again from the hub's region, so a pick that was not applied yet is
 * dropped.
 */
#include "settings/screens/KWRegionSelectViewController.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "settings/KWSettingsManager.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "settings/screens/KWSettingsTaps.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

namespace {
const std::vector<std::string> kRegionOrder{"SG", "MY", "TW", "TH", "VN", "ID", "PH"};

std::string lowered(std::string s) {
  // The parameter is unsigned char because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// The names are taken once, here, and stay the same for the life of the screen.
KWRegionSelectViewController::KWRegionSelectViewController(KWScreenContext context)
    : context_(std::move(context)),
      countryCodeToDisplayName_(KWSettingsManager::countryCodeToDisplayName()) {}

void KWRegionSelectViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  setTitlePhrase("ky_label_choose_region");
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  configureTheme();
}

void KWRegionSelectViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  if (!tableView()) return;
  tableView()->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
  refresh();
}

std::vector<std::string> KWRegionSelectViewController::sortedCountryCodes() const {
  std::vector<std::string> codes;
  for (const auto& [code, name] : countryCodeToDisplayName_) codes.push_back(code);
  // A code's rank is its index in kRegionOrder: "SG" gives 0, "PH" gives 6, and a code not in the
  // list gives 7, behind all the listed ones.
  auto rank = [](const std::string& code) {
    auto it = std::find(kRegionOrder.begin(), kRegionOrder.end(), code);
    return static_cast<size_t>(it - kRegionOrder.begin());
  };
  std::sort(codes.begin(), codes.end(), [&](const std::string& a, const std::string& b) {
    const size_t ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    // Only unlisted codes get here, as map keys are unique and two listed codes never share a
    // rank. The codes came from this map, so at() finds them.
    return lowered(countryCodeToDisplayName_.at(a)) < lowered(countryCodeToDisplayName_.at(b));
  });
  return codes;
}

void KWRegionSelectViewController::buildElements(RZRootElement& root) {
  auto hub = context_.lockHub();
  // With the hub gone this is empty and normally matches no code, so no row is checked.
  const std::string current = hub ? hub->region() : std::string();
  const auto background = kwAppThemeOf(context_)->common()->bgColor();
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  // Drops the row of the previous build; otherwise it would stay selected when no code matches
  // now.
  selectedElement_.reset();
  for (const auto& code : sortedCountryCodes()) {
    auto row = RZLabelCheckmarkElement::create(countryCodeToDisplayName_.at(code), code == current);
    row->setBackgroundColor(background);
    // The key carries the code that viewWillDisappear hands to the hub.
    row->setKey(code);
    row->addTarget(self, &KWRegionSelectViewController::didTapCountry);
    if (code == current) selectedElement_ = row;
    rows.push_back(row);
  }
  // back() on an empty vector is undefined, hence the check.
  if (!rows.empty()) rows.back()->flushBottomSeperator();
  root.setSections({RZSectionElement::create(rows)});
}

void KWRegionSelectViewController::didTapCountry(RZElement& element) {
  auto* checkmark = dynamic_cast<RZLabelCheckmarkElement*>(&element);
  auto tapped = checkmark ? platform::sharedSelf(checkmark) : nullptr;
  if (!tapped) return;
  std::vector<std::shared_ptr<RZElement>> redraw;
  // The old check goes before the new one is set, so tapping the checked row again leaves it
  // checked.
  if (selectedElement_ && selectedElement_->isChecked()) {
    redraw.push_back(selectedElement_);
    selectedElement_->setIsChecked(false);
    selectedElement_.reset();
  }
  selectedElement_ = tapped;
  tapped->setIsChecked(true);
  redraw.push_back(tapped);
  reloadElements(*tableView(), redraw);
}

void KWRegionSelectViewController::viewDidAppear(bool animated) {
  KWElementsViewController::viewDidAppear(animated);
  auto alert =
      KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_label_choose_region_warning"));
  auto weak = platform::weakSelf(this);
  // Cancel pops the page. If no other row was tapped, the key still equals the hub's region and
  // viewWillDisappear applies nothing.
  alert->addButtonTitleWithTitle(kwPhraseOf(context_, "ky_bt_cancel"), [weak] {
    auto self = weak.lock();
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  alert->addButtonTitleWithTitle(kwPhraseOf(context_, "ky_bt_ok"), {});
  presentViewController(alert, true);
}

void KWRegionSelectViewController::viewWillDisappear(bool animated) {
  KWElementsViewController::viewWillDisappear(animated);
  auto hub = context_.lockHub();
  // Leaving while the alert covers the page is not leaving the page.
  if (!hub || !selectedElement_ || presentedViewController()) return;
  // Leaving with the same region must not rebuild the whole UI.
  if (selectedElement_->key() == hub->region()) return;
  // The region is stored before the root is reset, so the screens made again read the new one.
  hub->manuallySetRegion(selectedElement_->key());
  kw_logSettingsTap(context_.hub(), "change_region_ok");
  context_.port<KWSettingsScreenServices>()->resetRootViewController();
}

}  // namespace tolvan
