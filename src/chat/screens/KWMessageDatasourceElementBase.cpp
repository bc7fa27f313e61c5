#include "chat/screens/KWMessageDatasourceElementBase.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageListServices.h"
#include "chat/screens/KWNonSystemMessageCell.h"

namespace tolvan {

KWMessageDatasourceElementBase::KWMessageDatasourceElementBase() {
  setBorderStyle(RZElementBorderStyleNone);
}

const KWMessageListServices& KWMessageDatasourceElementBase::listServices() const {
  return listServices_ ? *listServices_ : KWMessageListServices::none();
}

bool KWMessageDatasourceElementBase::requireName() const {
  const auto& services = listServices();
  return messageElementVM_ && services.textContext && messageElementVM_->needsName(*services.textContext);
}

platform::ui::Size KWMessageDatasourceElementBase::nameLabelSize() const {
  if (!requireName()) return {};
  const auto n = KWNonSystemMessageCell::nameSize();
  return {n.width, n.height + KWNonSystemMessageCell::nameLabelPadding()};
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementBase::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto base = std::dynamic_pointer_cast<KWMessageBaseCell>(cell)) {
    base->setMessageBaseCellDelegate(
        std::dynamic_pointer_cast<KWMessageBaseCellDelegate>(platform::sharedSelf(this)));
    base->setListServices(listServices_);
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
  const auto& services = listServices();
  auto vm = messageVM();
  return vm && services.textContext && vm->isOutGoing(*services.textContext);
}

bool kwCachedHeightIsUsable(double width, double cachedWidth, double cachedHeight) {
  if (!(width > 0) || !std::isfinite(width)) return false;
  if (!std::isfinite(cachedHeight) || cachedHeight <= 0) return false;
  return width == cachedWidth;
}

}  // namespace tolvan
