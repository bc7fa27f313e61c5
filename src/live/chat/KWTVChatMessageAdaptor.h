#pragma once
// Turns room lines into what a chat row shows and typed text into what is
// sent. A pushed or own message becomes rich-text runs: role badges, the
// coloured name, then the text with emotes, a gift with its icon and count,
// a sticker, a follow line or a subscription notice. Gift messages also
// become gift packs for the banners. Stateless: everything it needs comes in.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/KWTVChatModels.h"
#include "live/chat/KWTVChatGiftPack.h"
#include "platform/foundation/URL.h"
#include "ui/screens/KWRichTextView.h"

namespace tolvan {

struct KWTVChannelSubscriptionInfo;
struct KWTVGiftInfoList;

// What one row shows: a chat line (runs and maybe a sticker after them) or a
// subscription notice (runs in the notice frame, with or without its icon).
struct KWTVChatRowContent {
  enum class Kind { line, subscribed };
  Kind kind = Kind::line;
  KWRichTextView::Elements elements;
  std::optional<KWTVStickerInfo> sticker;
  bool hideIcon = false;
};

enum KWTVChatParseResultCode : uint32_t {
  KWTVChatParseMade = 0,
  KWTVChatParseNotAMessage = 1,  // or a subscription announcement without its data
  KWTVChatParseGiftUnknown = 2,  // the catalogue lacks the gift or its icon
  KWTVChatParseNoSubscriptionInfo = 3,
};

struct KWTVChatMessageParseResult {
  std::shared_ptr<const KWTVChatRowContent> element;
  uint32_t result = KWTVChatParseMade;
};

// The role bits that carry a badge.
enum KWTVChatRole : uint32_t {
  KWTVChatRoleGifter1 = 0x1,
  KWTVChatRoleMobile = 0x2,
  KWTVChatRoleGifter2 = 0x4,
  KWTVChatRoleGifter3 = 0x8,
  KWTVChatRoleSubscriberBits = 0x10 | 0x20 | 0x40 | 0x80,
  KWTVChatRoleModerator = 0x100,
  KWTVChatRoleGuardian = 0x200,
  KWTVChatRolePartner = 0x400,
  KWTVChatRoleOwner = 0x1000,
};

class KWTVChatMessageAdaptor {
 public:
  // An emote's picture by its name (the hub's emoticon manager); unset or
  // none: the emote shows no picture.
  using EmoteURL = std::function<std::optional<platform::URL>(const std::string& name)>;

  struct Inputs {
    const KWTVGiftInfoList* giftInfo = nullptr;
    const KWTVChannelSubscriptionInfo* subInfo = nullptr;
    uint64_t currentUserID = 0;
    std::string currentUsername;
    // 0 dark, 1 light: which name palette is the current one.
    uint32_t themeType = 1;
    // Drawn per call for pushes without a name colour of their own.
    uint32_t fallbackNameColor = 0x62b44b;
    EmoteURL emoteURL;
  };

  // None for types that are not shown and for gifts without data or item id.
  static std::optional<KWTVChatMessageParseResult> parseChatMessage(const KWTVChatLine& line,
                                                                    const Inputs& inputs);
  // The banners' packs of the gift messages (types 4 to 6) whose gift the
  // catalogue has and is not a free gift, in order.
  static std::vector<KWTVChatGiftPack> extractGiftData(const KWTVChatLines& lines,
                                                       const KWTVGiftInfoList* giftInfo);

  // Typed runs in the chat's format: text escaped, each distinct emote once
  // in "emotes" and written "[index]"; other runs skipped.
  struct Encoded {
    std::string message;
    std::vector<std::string> emotes;
    std::string shownText;  // the plain text, for a failure line
  };
  static Encoded encodeMessageElements(const KWRichTextView::Elements& elements);
  static std::string encodeTextString(const std::string& text);
  static std::string decodeTextString(const std::string& text);

  // The runs of a type 1 text: decoded text between "[n]" markers, the n-th
  // emote for each marker that names one.
  static KWRichTextView::Elements textWithEmotes(const std::string& message,
                                                 const std::vector<std::string>& emotes,
                                                 const EmoteURL& emoteURL = {});
  // The name colour to show: a colour of the other theme's palette is moved
  // to the same place in the current one.
  static uint32_t displayNameColor(uint32_t color, uint32_t themeType);
  // The badges of a role, each followed by one space.
  static void addUserRoleBadges(uint32_t role, const KWTVChannelSubscriptionInfo* subInfo,
                                KWRichTextView::Elements& elements);
  // The subscription announcement's phrase and text ("months" = total / 30).
  static std::string subscriptionPhraseKey(uint64_t period, uint64_t totalPeriod);
};

}  // namespace tolvan
