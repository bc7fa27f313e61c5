/*
 * Makes a chat row's cell clear and unselectable, and routes its questions and refresh requests
 * through a weakly held row: without one, the context is empty and the request is dropped.
 */
#include "chat/screens/KWMessageBaseCell.h"

namespace tolvan {
namespace {

KWScreenContext messageBaseCellContextOf(const std::weak_ptr<KWMessageBaseCellDelegate>& row) {
  auto d = row.lock();
  return d ? d->listContext() : KWScreenContext();
}

}  // namespace

KWMessageBaseCell::KWMessageBaseCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
}

KWScreenContext KWMessageBaseCell::listContext() const {
  return messageBaseCellContextOf(*baseDelegate_);
}

std::function<KWScreenContext()> KWMessageBaseCell::listContextReader() const {
  // The reader copies the shared link rather than its present target, so one made in a constructor
  // follows whichever row is set later.
  return [row = baseDelegate_] { return messageBaseCellContextOf(*row); };
}

void KWMessageBaseCell::requireRefresh() {
  if (auto d = baseDelegate_->lock()) d->messageBaseCellRequireRefresh(*this);
}

}  // namespace tolvan
