/*
 * Turns the supported languages and the hub's region into table rows, and turns taps into a locale
 * change or a push of the region picker. The language codes are read once in viewDidLoad, while
 * each rebuild asks again which language and region are current. A tap moves the checkmark first,
 * and resetLanguage then takes the new code from the key of the checked row. That row is held
 * weakly, because a rebuild replaces the rows.
 */
#include "settings/screens/KWLanguageViewController.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "settings/KWSettingsManager.h"
#include "settings/screens/KWRegionSelectViewController.h"
#include "settings/screens/KWSettingsTaps.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWLanguageViewController::KWLanguageViewController(KWScreenContext context) : context_(std::move(context)) {
  setTitlePhrase("ky_label_language");
}

void KWLanguageViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  // Comes before the build block is installed: buildElements takes its rows from langCodeList_ and
  // does not load the list itself.
  loadLanguages();
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource()->setDefaultSectionFooterHeight(10);
  configureTheme();
}

void KWLanguageViewController::loadLanguages() {
  auto language = kwLanguageOf(context_);
  langCodeList_ = language ? language->supportedLanguageCodes() : std::vector<std::string>{};
}

void KWLanguageViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  if (!tableView()) return;
  tableView()->setBackgroundColor(kwThemesOf(context_)->app()->common()->tableGapColor());
  // Row backgrounds are read from the theme while the rows are built, so new colours need a
  // rebuild.
  refresh();
}

void KWLanguageViewController::buildElements(RZRootElement& root) {
  auto language = kwLanguageOf(context_);
  const std::string current = language ? language->currentLanguageCode() : std::string();
  const auto background = kwThemesOf(context_)->app()->common()->bgColor();
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  for (const auto& code : langCodeList_) {
    // A code without a display name is shown as the bare code, so its row can still be picked.
    auto name = language ? language->displayNameLanguageCode(code) : std::nullopt;
    auto row = RZLabelCheckmarkElement::create(name.value_or(code), code == current);
    row->setBackgroundColor(background);
    row->setKey(code);
    row->addTarget(self, &KWLanguageViewController::didTapLanguage);
    // Every rebuild points this at the new checked row; the one it held before belongs to the
    // replaced rows.
    if (code == current) currentSelectedElement_ = row;
    rows.push_back(row);
  }
  // back() on an empty vector is undefined, and the list is empty when no language object was
  // there at load time.
  if (!rows.empty()) rows.back()->flushBottomSeperator();

  auto hub = context_.lockHub();
  const std::string region = hub ? hub->region() : std::string();
  const auto names =
      KWSettingsManager::countryCodeToDisplayName(language ? language->currentLanguageCode() : "en");
  // A region missing from the names is shown as its code: "XX" without an entry gives the subtitle
  // "XX".
  auto it = names.find(region);
  auto regionRow = KWLabelElement::create(kwPhraseOf(context_, "ky_label_region"),
                                          it != names.end() ? it->second : region);
  regionRow->setKey(kRegionRowKey);
  regionRow->setTitleNumberOfLines(1);
  regionRow->setSubtitleNumbeOfLines(1);
  regionRow->setHasNextPage(true);
  regionRow->setBackgroundColor(background);
  regionRow->addTarget(self, &KWLanguageViewController::didTapRegion);
  regionRow->setBorderStyle(RZElementBorderStyleBoth);
  regionRow->flushTopSeperator();
  regionRow->flushBottomSeperator();
  root.setSections({RZSectionElement::create(rows), RZSectionElement::create({regionRow})});
}

void KWLanguageViewController::didTapLanguage(RZElement& element) {
  auto* checkmark = dynamic_cast<RZLabelCheckmarkElement*>(&element);
  auto tapped = checkmark ? platform::sharedSelf(checkmark) : nullptr;
  auto current = currentSelectedElement_.lock();
  // A tap on the row that is already checked ends here, so it neither reloads the table nor sets
  // the locale.
  if (!tapped || tapped == current) return;
  if (current) current->setIsChecked(false);
  // Has to be set before resetLanguage runs, which reads the key of this element and not the
  // tapped row.
  currentSelectedElement_ = tapped;
  tapped->setIsChecked(true);
  tableView()->reloadData();
  resetLanguage();
}

bool KWLanguageViewController::resetLanguage() {
  auto selected = currentSelectedElement_.lock();
  auto hub = context_.lockHub();
  auto language = kwLanguageOf(context_);
  if (!selected || !hub || !language) return false;
  // Choosing the language already in use changes nothing and is not logged.
  if (selected->key() == language->currentLanguageCode()) return false;
  hub->setLocale(selected->key());
  kw_logSettingsTap(context_.hub(), "change_language_ok");
  return true;
}

void KWLanguageViewController::didTapRegion(RZElement&) {
  // One turn later: the row's own selection handling has finished by then.
  auto weak = platform::weakSelf(this);
  platform::dispatchMain([weak] {
    auto self = weak.lock();
    // The page may be gone by the time this turn runs.
    if (!self) return;
    if (auto* nav = self->navigationController())
      nav->pushViewController(KWViewController::make<KWRegionSelectViewController>(self->context_), true);
  });
}

}  // namespace tolvan
