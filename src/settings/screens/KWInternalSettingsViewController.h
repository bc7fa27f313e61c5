#pragma once
// The testers' screen over the internal switches: one "Enabled" switch, and
// while it is on a group row per area (servers, content files, caches,
// display switches) that expands to its switches, plus a few tools (sample
// presentations and alerts, web cache and cookie clearing, the sign-up
// steps). Rows are rebuilt from the switches on every refresh, so a switch
// the settings refuse to keep snaps back. Only the tester configuration
// ever shows it (KWInternalSettings decides).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWInternalSettings;
class RZElement;

class KWInternalSettingsViewController : public KWElementsViewController {
 public:
  static constexpr const char* kEnableSectionKey = "kEnableSectionKey";

  explicit KWInternalSettingsViewController(KWScreenContext context);
  ~KWInternalSettingsViewController() override;
  std::string className() const override { return "KWInternalSettingsViewController"; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  bool shouldCustomizeBackButton() const override { return false; }

  bool isCurrentServerTest() const;
  void dismissPresented();
  std::shared_ptr<KWClientStream> hub() const { return context_.lockHub(); }

 private:
  void buildElements(class RZRootElement& root);
  std::shared_ptr<RZElement> switchRow(const std::string& title, bool initial,
                                       std::function<void(bool on)> onChange);
  // The row of one internal switch: its getter gives the position, its setter
  // takes a change.
  std::shared_ptr<RZElement> settingRow(const std::string& title, bool (KWInternalSettings::*getter)() const,
                                        void (KWInternalSettings::*setter)(bool),
                                        std::function<void()> after = {});
  std::shared_ptr<RZElement> group(const std::string& title, std::vector<std::shared_ptr<RZElement>> rows);
  std::vector<std::shared_ptr<RZElement>> transitionRows();
  std::vector<std::shared_ptr<RZElement>> alertRows();
  std::vector<std::shared_ptr<RZElement>> signupRows();

  KWScreenContext context_;
  bool isCurrentTest_ = false;
};

}  // namespace tolvan
