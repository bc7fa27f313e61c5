#pragma once
// The one-line texts of message elements: previews for chat lists, banners
// and search, and notification lines. Phrases are formats; message text and
// user names are only ever arguments, never formats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

// What the texts read from the layers around chat: phrases of the user's
// language, user and discussion names, the current user, and URLs.
class KWMessageTextContext {
 public:
  virtual ~KWMessageTextContext() = default;
  virtual std::string phrase(std::string_view key) const = 0;
  virtual uint64_t currentUserID() const = 0;
  // The display name of a stored user; nothing when the user is not stored.
  virtual std::optional<std::string> userName(uint64_t userID) const = 0;
  // The display names of the stored users among `userIDs`.
  virtual std::vector<std::string> userNames(const std::vector<uint64_t>& userIDs) const;
  virtual std::optional<std::string> discussionName(uint64_t discussionID) const { return std::nullopt; }
  // The display name of a clan the clan list knows.
  virtual std::optional<std::string> clanName(uint64_t clanID) const { return std::nullopt; }
  // Whether notifications show the message's text (a user setting).
  virtual bool showNotificationPreview() const { return false; }
  virtual std::string cdnBase() const { return {}; }
  virtual std::string fileDownloadURL(std::string_view fileID, bool thumbnail) const { return {}; }
};

// Fills the %@, %d, %lld, %u and %llu placeholders of `format` with `args` in
// order; "%%" is a percent sign. Arguments are inserted as they are, so text
// from a message can never act as a format. A placeholder without an
// argument is left out.
std::string kwFormatPhrase(std::string_view format, const std::vector<std::string>& args);

std::string kwPreviewText(const KWMessageElement& element, const KWMessageTextContext& context);
std::string kwNotifText(const KWMessageElement& element, const KWMessageTextContext& context);
bool kwIsPreviewImage(const KWMessageElement& element);

// The URL of a store sticker: a custom sticker's file, or a system sticker's
// resource on the CDN; empty for other kinds and for unsafe paths.
std::string kwStoreStickerURL(const KWStickerInfo& sticker, const KWMessageTextContext& context);

}  // namespace tolvan
