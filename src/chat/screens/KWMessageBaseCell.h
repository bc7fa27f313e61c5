#pragma once
// The base of every chat row's cell: the message element it shows and the
// way back to its row, which gives the context of the list's screen it is
// shown in (the ports the cell reads) and takes a request to have the table
// reloaded.

#include <functional>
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
  // The context of the list's screen the row is in.
  virtual const KWScreenContext& listContext() const = 0;
  virtual void messageBaseCellRequireRefresh(KWMessageBaseCell& /*cell*/) {}
};

class KWMessageBaseCell : public RZElementCell {
 public:
  KWMessageBaseCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMessageBaseCell"; }

  // The list screen's context, read from the cell's row when asked: none
  // while the cell has no row (or its row is gone).
  KWScreenContext listContext() const;

  const std::optional<KWMessageElementVM>& messageElement() const { return messageElement_; }
  virtual void setMessageElement(const KWMessageElementVM& element) { messageElement_ = element; }
  void setMessageBaseCellDelegate(std::weak_ptr<KWMessageBaseCellDelegate> d) {
    *baseDelegate_ = std::move(d);
  }
  std::shared_ptr<KWMessageBaseCellDelegate> messageBaseCellDelegate() const { return baseDelegate_->lock(); }
  void requireRefresh();

 protected:
  // Reads listContext() at the time of each call, for the parts a cell makes
  // in its constructor, before it has a weak self: it holds the cell's link
  // to its row, not the cell, and reads nothing once the row is gone.
  std::function<KWScreenContext()> listContextReader() const;

 private:
  std::optional<KWMessageElementVM> messageElement_;
  // Shared with the readers above; the row is held weakly.
  std::shared_ptr<std::weak_ptr<KWMessageBaseCellDelegate>> baseDelegate_ =
      std::make_shared<std::weak_ptr<KWMessageBaseCellDelegate>>();
};

}  // namespace tolvan
