#pragma once
// The language page: one checkmark row per language of the phrase table and
// the current region with a way into the region picker. A tapped language
// is applied at once: the hub stores it, the phrases switch, and every
// screen on the window (this one too) shows the new words where it stands.

#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class RZLabelCheckmarkElement;

class KWLanguageViewController : public KWElementsViewController {
 public:
  static constexpr const char* kRegionRowKey = "language.region";

  explicit KWLanguageViewController(KWScreenContext context);
  std::string className() const override { return "KWLanguageViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_language"; }

  void viewDidLoad() override;
  void configureTheme() override;

  const std::vector<std::string>& langCodeList() const { return langCodeList_; }
  std::shared_ptr<RZLabelCheckmarkElement> currentSelectedElement() const {
    return currentSelectedElement_.lock();
  }
  void didTapLanguage(RZElement& element);
  void didTapRegion(RZElement& element);
  // Applies the checked language; true when it changed.
  bool resetLanguage();

 private:
  void loadLanguages();
  void buildElements(RZRootElement& root);

  KWScreenContext context_;
  std::vector<std::string> langCodeList_;
  std::weak_ptr<RZLabelCheckmarkElement> currentSelectedElement_;
};

}  // namespace tolvan
