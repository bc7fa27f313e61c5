#pragma once
// The picker's selectable user row (54 points): the base user row with a
// tick mark at the right in one of three states: not ticked (tinted),
// ticked, or always ticked (a fixed user, locked). The name stops at the
// mark.

#include <memory>
#include <string>

#include "contacts/screens/KWContactBaseElement.h"
#include "contacts/screens/KWContactCategoryContentElement.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWContactSelectElementCell : public KWContactElementBaseCell {
 public:
  static constexpr double kMarkRightInset = 10;

  KWContactSelectElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWContactSelectElementCell"; }

  bool alwaysChecked() const { return alwaysChecked_; }
  void setAlwaysChecked(bool v);
  bool checked() const { return checked_; }
  void setChecked(bool v);
  platform::ui::ImageView& selectionRadio() const { return *selectionRadio_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void showState();

  std::shared_ptr<platform::ui::ImageView> selectionRadio_;
  bool alwaysChecked_ = false;
  bool checked_ = false;
};

class KWContactSelectElement : public KWContactCategoryContentElement, public RZElementDynamicHeight {
 public:
  static std::shared_ptr<KWContactSelectElement> create(std::shared_ptr<KWUserVM> user);
  std::string className() const override { return "KWContactSelectElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override;
  bool isActive() const override;

  bool alwaysChecked() const { return alwaysChecked_; }
  void setAlwaysChecked(bool v) { alwaysChecked_ = v; }
  bool checked() const { return checked_; }
  void setChecked(bool v) { checked_ = v; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactSelectElement>();
  }

 private:
  bool alwaysChecked_ = false;
  bool checked_ = false;
};

}  // namespace tolvan
