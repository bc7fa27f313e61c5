#pragma once
// A message's texts as one hub knows them: phrases from the language table,
// the signed-in user, the names of users the user manager has stored, and
// where a store sticker's picture is (the region's CDN for the system set,
// the file server for a custom one).
// The search index and the message list both read messages through it; the
// list adds what only its rows show (clan names).

#include <memory>

#include "chat/KWMessageElementTexts.h"

namespace tolvan {

class KWClientStream;

class KWHubMessageTexts : public KWMessageTextContext {
 public:
  explicit KWHubMessageTexts(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::string phrase(std::string_view key) const override;
  uint64_t currentUserID() const override;
  std::optional<std::string> userName(uint64_t userID) const override;
  std::string cdnBase() const override;
  std::string fileDownloadURL(std::string_view fileID, bool thumbnail) const override;

 protected:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
