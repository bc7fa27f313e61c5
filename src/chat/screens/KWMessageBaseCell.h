#pragma once
// The base of every chat row's cell: the message element it shows and the
// way back to its row (a request to have the table reloaded).

#include <memory>
#include <optional>
#include <string>

#include "chat/KWMessageElementVM.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWMessageBaseCell;

class KWMessageBaseCellDelegate {
 public:
  virtual ~KWMessageBaseCellDelegate() = default;
  virtual void messageBaseCellRequireRefresh(KWMessageBaseCell& /*cell*/) {}
};

class KWMessageBaseCell : public RZElementCell {
 public:
  KWMessageBaseCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMessageBaseCell"; }

  const std::optional<KWMessageElementVM>& messageElement() const { return messageElement_; }
  virtual void setMessageElement(const KWMessageElementVM& element) { messageElement_ = element; }
  void setMessageBaseCellDelegate(std::weak_ptr<KWMessageBaseCellDelegate> d) {
    baseDelegate_ = std::move(d);
  }
  std::shared_ptr<KWMessageBaseCellDelegate> messageBaseCellDelegate() const { return baseDelegate_.lock(); }
  void requireRefresh();

 private:
  std::optional<KWMessageElementVM> messageElement_;
  std::weak_ptr<KWMessageBaseCellDelegate> baseDelegate_;
};

}  // namespace tolvan
