#pragma once
// The base of every chat row's cell: the message element it shows, the
// context of the list's screen its row shows it in (the ports it reads) and
// the way back to its row (a request to have the table reloaded).

#include <memory>
#include <optional>
#include <string>

#include "chat/KWMessageElementVM.h"
#include "hub/KWScreenContext.h"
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

  // The list screen's context, set by the row before each message.
  virtual void setListContext(KWScreenContext context) { listContext_ = std::move(context); }
  const KWScreenContext& listContext() const { return listContext_; }

  const std::optional<KWMessageElementVM>& messageElement() const { return messageElement_; }
  virtual void setMessageElement(const KWMessageElementVM& element) { messageElement_ = element; }
  void setMessageBaseCellDelegate(std::weak_ptr<KWMessageBaseCellDelegate> d) {
    baseDelegate_ = std::move(d);
  }
  std::shared_ptr<KWMessageBaseCellDelegate> messageBaseCellDelegate() const { return baseDelegate_.lock(); }
  void requireRefresh();

 private:
  KWScreenContext listContext_;
  std::optional<KWMessageElementVM> messageElement_;
  std::weak_ptr<KWMessageBaseCellDelegate> baseDelegate_;
};

}  // namespace tolvan
