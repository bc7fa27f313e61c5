/*
 * Does the work common to message rows: finds out whether the sender's name takes up space, ties
 * the vended cell to its row and answers questions about the message. Derived rows add
 * nameLabelSize to their heights and extend cellForTableView. Without a message or the
 * KWMessageTextContext port, the answers fall back to no name and not outgoing.
 */
#include "chat/screens/KWMessageDatasourceElementBase.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWNonSystemMessageCell.h"

namespace tolvan {

KWMessageDatasourceElementBase::KWMessageDatasourceElementBase(KWScreenContext context)
    : listContext_(std::move(context)) {
  setBorderStyle(RZElementBorderStyleNone);
}

bool KWMessageDatasourceElementBase::requireName() const {
  if (!messageElementVM_) return false;
  auto texts = listContext_.port<KWMessageTextContext>();
  return texts && messageElementVM_->needsName(*texts);
}

platform::ui::Size KWMessageDatasourceElementBase::nameLabelSize() const {
  if (!requireName()) return {};
  const auto n = KWNonSystemMessageCell::nameSize();
  return {n.width, n.height + KWNonSystemMessageCell::nameLabelPadding()};
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementBase::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another kind is returned without a delegate or message.
  if (auto base = std::dynamic_pointer_cast<KWMessageBaseCell>(cell)) {
    base->setMessageBaseCellDelegate(
        std::dynamic_pointer_cast<KWMessageBaseCellDelegate>(platform::sharedSelf(this)));
    if (messageElementVM_) base->setMessageElement(*messageElementVM_);
  }
  return cell;
}

void KWMessageDatasourceElementBase::requireReloadTableView() {
  if (auto d = baseDelegate_.lock()) d->messageDatasourceElementBaseRequiresReloadTableView(*this);
}

std::shared_ptr<KWMessageVM> KWMessageDatasourceElementBase::messageVM() const {
  return messageElementVM_ ? messageElementVM_->messageVM() : nullptr;
}

bool KWMessageDatasourceElementBase::isOutgoing() const {
  auto vm = messageVM();
  // False also covers the unknown case, so such a row gets the insets of an incoming bubble.
  if (!vm) return false;
  auto texts = listContext_.port<KWMessageTextContext>();
  return texts && vm->isOutGoing(*texts);
}

bool kwCachedHeightIsUsable(double width, double cachedWidth, double cachedHeight) {
  // The negated test rejects NaN as well as zero and negative widths.
  if (!(width > 0) || !std::isfinite(width)) return false;
  if (!std::isfinite(cachedHeight) || cachedHeight <= 0) return false;
  // An exact match is needed: a height stored for 320 isn't used for 320.5, and the caller
  // measures again.
  return width == cachedWidth;
}

}  // namespace tolvan
