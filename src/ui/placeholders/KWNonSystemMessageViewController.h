#pragma once
// Stand-in of the chat screens' conversation screen until that subsystem
// builds it; the portal keeps one and reuses it for every chat.

#include <cstdint>
#include <optional>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWNonSystemMessageViewController : public KWPlaceholderViewController {
 public:
  KWNonSystemMessageViewController()
      : KWPlaceholderViewController("KWNonSystemMessageViewController", "Chat") {}
  // The open chat's id, none before a chat is shown.
  const std::optional<uint64_t>& chatID() const { return chatID_; }
  void setChatID(std::optional<uint64_t> id) { chatID_ = id; }

 private:
  std::optional<uint64_t> chatID_;
};

}  // namespace tolvan
