#include "chat/KWMessageVM.h"

#include "chat/KWMessageElementArchive.h"
#include "store/MoxMessage.h"

namespace tolvan {

void KWMessageVM::updateWithMessage(const MoxMessage& m) {
  messageID_ = m.messageObjectID();
  createTime_ = m.createTimeValue();
  flag_ = static_cast<uint32_t>(m.flagValue());
  messageType_ = static_cast<uint32_t>(m.messageTypeValue());
  status_ = m.statusValue();
  fromUserID_ = static_cast<uint64_t>(m.fromUserIDValue());
  seqID_ = static_cast<uint64_t>(m.seqIDValue());
  elements_ = kwUnarchiveElements(m.messageValue());
  setObjectID(m.object()->objectID());
}

}  // namespace tolvan
