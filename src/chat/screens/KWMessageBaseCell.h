#pragma once
// The base of every chat row's cell: the message element it shows, the
// list's services its row hands it (its hub's) and the way back to its row
// (a request to have the table reloaded).

#include <memory>
#include <optional>
#include <string>

#include "chat/KWMessageElementVM.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWMessageBaseCell;
struct KWMessageListServices;

class KWMessageBaseCellDelegate {
 public:
  virtual ~KWMessageBaseCellDelegate() = default;
  virtual void messageBaseCellRequireRefresh(KWMessageBaseCell& /*cell*/) {}
};

class KWMessageBaseCell : public RZElementCell {
 public:
  KWMessageBaseCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMessageBaseCell"; }

  // Set by the row before each message.
  virtual void setListServices(std::shared_ptr<const KWMessageListServices> services) {
    listServices_ = std::move(services);
  }
  const KWMessageListServices& listServices() const;

  const std::optional<KWMessageElementVM>& messageElement() const { return messageElement_; }
  virtual void setMessageElement(const KWMessageElementVM& element) { messageElement_ = element; }
  void setMessageBaseCellDelegate(std::weak_ptr<KWMessageBaseCellDelegate> d) {
    baseDelegate_ = std::move(d);
  }
  std::shared_ptr<KWMessageBaseCellDelegate> messageBaseCellDelegate() const { return baseDelegate_.lock(); }
  void requireRefresh();

 private:
  std::shared_ptr<const KWMessageListServices> listServices_;
  std::optional<KWMessageElementVM> messageElement_;
  std::weak_ptr<KWMessageBaseCellDelegate> baseDelegate_;
};

}  // namespace tolvan
