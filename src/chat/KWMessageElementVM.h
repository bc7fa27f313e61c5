#pragma once
// One element of a message as one bubble row shows it. It holds its message
// and reads the element by index at each call, so it follows the message's
// current elements.

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvan {

class KWMessageTextContext;
class KWMessageVM;
struct KWMessageElement;

class KWMessageElementVM {
 public:
  KWMessageElementVM(std::shared_ptr<KWMessageVM> messageVM, uint64_t msgElemIndex)
      : messageVM_(std::move(messageVM)), msgElemIndex_(msgElemIndex) {}

  const std::shared_ptr<KWMessageVM>& messageVM() const { return messageVM_; }
  uint64_t msgElemIndex() const { return msgElemIndex_; }
  // The element at the index; the unknown element once the message holds
  // fewer elements than that.
  const KWMessageElement& messageElement() const;
  // Whether the row shows the sender's name: others' shown elements in
  // discussions and clan chats.
  bool needsName(const KWMessageTextContext& context) const;

 private:
  std::shared_ptr<KWMessageVM> messageVM_;
  uint64_t msgElemIndex_;
};

// One element view model per element of `messageVM`.
std::vector<KWMessageElementVM> kwElementVMArr(const std::shared_ptr<KWMessageVM>& messageVM);

}  // namespace tolvan
