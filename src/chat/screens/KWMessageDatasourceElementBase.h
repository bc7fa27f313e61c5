#pragma once
// The table row of one element of one message. It vends and configures the
// bubble cell of its kind, computes and caches its height, and passes the
// cell's taps and menu commands to its delegates (the datasource, and
// through it the chat screen). The content kinds derive from it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWMessageBaseCell.h"
#include "chat/screens/KWMessageProtocol.h"
#include "hub/KWScreenContext.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWOverrideNextResponderProtocol;
class KWUserVM;

class KWMessageDatasourceElementBase : public RZElement, public KWMessageBaseCellDelegate {
 public:
  // `context`: that of the list's screen (the ports its rows read), which
  // the row's cells read through it.
  explicit KWMessageDatasourceElementBase(KWScreenContext context);
  std::string className() const override { return "KWMessageDatasourceElementBase"; }

  const KWScreenContext& listContext() const override { return listContext_; }

  const std::optional<KWMessageElementVM>& messageElementVM() const { return messageElementVM_; }
  virtual void setMessageElementVM(const KWMessageElementVM& vm) { messageElementVM_ = vm; }
  void setElementBaseDelegate(std::weak_ptr<KWMessageDatasourceElementBaseDelegate> d) {
    baseDelegate_ = std::move(d);
  }
  std::shared_ptr<KWMessageDatasourceElementBaseDelegate> elementBaseDelegate() const {
    return baseDelegate_.lock();
  }
  void setResponderToBeOverriden(std::weak_ptr<KWOverrideNextResponderProtocol> r) {
    responder_ = std::move(r);
  }
  const std::weak_ptr<KWOverrideNextResponderProtocol>& responderToBeOverriden() const { return responder_; }

  // The sender's name shows: others' content in discussions and clan chats.
  bool requireName() const;
  // The name label's width and height plus its padding when shown, else zero.
  platform::ui::Size nameLabelSize() const;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // Users whose name or avatar changes must rebuild the list.
  virtual std::vector<std::shared_ptr<KWUserVM>> usersForUpdateAndReloadTable() const { return {}; }
  void requireReloadTableView();
  void messageBaseCellRequireRefresh(KWMessageBaseCell&) override { requireReloadTableView(); }

  // The message of the row, or null.
  std::shared_ptr<KWMessageVM> messageVM() const;
  bool isOutgoing() const;

 private:
  KWScreenContext listContext_;
  std::optional<KWMessageElementVM> messageElementVM_;
  std::weak_ptr<KWMessageDatasourceElementBaseDelegate> baseDelegate_;
  std::weak_ptr<KWOverrideNextResponderProtocol> responder_;
};

// A row height from a cache that holds only for one valid width: the width
// must be a positive finite number and the stored height finite and not
// negative, so a stale or damaged size never lays out a row.
bool kwCachedHeightIsUsable(double width, double cachedWidth, double cachedHeight);

}  // namespace tolvan
