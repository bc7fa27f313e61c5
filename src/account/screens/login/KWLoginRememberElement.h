#pragma once
// One remembered account as a row of the list: 56 points high, only its
// bottom separator shown; a tap on its delete button goes to its delegate.

#include <memory>

#include "account/screens/login/KWLoginRememberElementCell.h"
#include "net/KWLoginRememberItem.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWLoginRememberElement;

class KWLoginRememberElementDelegate {
 public:
  virtual ~KWLoginRememberElementDelegate() = default;
  virtual void elementDidTapDelete(KWLoginRememberElement& element) = 0;
};

class KWLoginRememberElement : public RZElement,
                               public RZElementDynamicHeight,
                               public KWLoginRememberElementCellDelegate {
 public:
  static constexpr double kRowHeight = 56;

  explicit KWLoginRememberElement(KWLoginRememberItem item = {});
  std::string className() const override { return "KWLoginRememberElement"; }

  const KWLoginRememberItem& item() const { return item_; }
  void setDelegate(std::weak_ptr<KWLoginRememberElementDelegate> d) { delegate_ = std::move(d); }

  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kRowHeight; }
  void cellDidTapDelete(KWLoginRememberElementCell& cell) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override;

 private:
  KWLoginRememberItem item_;
  std::weak_ptr<KWLoginRememberElementDelegate> delegate_;
};

}  // namespace tolvan
