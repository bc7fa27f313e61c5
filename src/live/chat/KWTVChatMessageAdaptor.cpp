/*
 * Rich-text rows are built from chat lines here, and typed runs are turned back into the escaped
 * text that is sent. parseChatMessage styles system lines itself and hands pushed and own messages
 * to parseUserMessage, which picks a layout by message type and fills it through the small readers
 * above it. Those readers turn missing or wrongly typed JSON into null, zero, an empty string or
 * no value, so the layouts rarely check the data themselves. extractGiftData walks the same lines
 * separately for the banners. encodeMessageElements writes the escape and marker format that
 * textWithEmotes reads, so those two must change together.
 */
#include "live/chat/KWTVChatMessageAdaptor.h"

#include <cstdio>
#include <map>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "live/KWTVGiftModels.h"
#include "live/KWTVManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/JSONNumbers.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Elements = KWRichTextView::Elements;
using platform::ui::Color;

constexpr uint32_t kTypeText = 1;
constexpr uint32_t kTypeLinkRemoved = 3;
// extractGiftData accepts the whole range from this value to kTypeGiftBannerOnly, so the three
// gift types must stay consecutive, with this one lowest.
constexpr uint32_t kTypeGiftRow = 4;
constexpr uint32_t kTypeGiftRow2 = 5;
constexpr uint32_t kTypeGiftBannerOnly = 6;
constexpr uint32_t kTypeFollowed = 7;
constexpr uint32_t kTypeSubscribed = 8;
constexpr uint32_t kTypeSubscriberEntered = 10;
constexpr uint32_t kTypeSticker = 11;

std::shared_ptr<KWRichTextElement> text(std::string s) {
  return std::make_shared<KWRichTextElementText>(std::move(s));
}

std::shared_ptr<KWRichTextElement> colored(std::string s, Color c) {
  return std::make_shared<KWRichTextElementColoredText>(std::move(s), c);
}

std::shared_ptr<KWRichTextElement> attributed(std::string s, platform::ui::AttributedString shown) {
  auto e = std::make_shared<KWRichTextElementAttributedText>();
  e->text = std::move(s);
  e->attributedString = std::move(shown);
  return e;
}

std::shared_ptr<KWRichTextElement> badgeImage(const char* name) {
  return KWRichTextElementEmoticon::initWithBundledImage(platform::ui::ImageAssets::shared().named(name));
}

std::shared_ptr<KWRichTextElementEmoticon> urlImage(const std::optional<platform::URL>& url) {
  return KWRichTextElementEmoticon::initWithPath("", url);
}

// Anything but a JSON object becomes null, which the readers below accept as "no data". The
// pointer is borrowed from the shared_ptr, so the line that holds it has to outlive its use.
const json* dataOf(const std::shared_ptr<const json>& data) {
  return data && data->is_object() ? data.get() : nullptr;
}

// An absent key and a value that is not a string both read as empty, so callers test for empty to
// mean "not given".
std::string stringAt(const json* object, const char* key) {
  if (!object) return {};
  auto it = object->find(key);
  return it != object->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Ids and counts of a message's data: whole numbers in range, from numbers
// or numeric texts (util/JSONNumbers); anything else is absent.
std::optional<uint64_t> unsignedAt(const json* object, const char* key) {
  return object ? jsonIntegerOrTextAt<uint64_t>(*object, key) : std::nullopt;
}

int64_t signedAt(const json* object, const char* key) {
  return (object ? jsonIntegerOrTextAt<int64_t>(*object, key) : std::nullopt).value_or(0);
}

// "#rgb", "#rrggbb", "#rrggbbaa" (with "#", "0x" or neither) or a number 0xRRGGBB.
std::optional<uint32_t> colorOf(const json* data) {
  if (!data) return std::nullopt;
  auto it = data->find("color");
  if (it == data->end()) return std::nullopt;
  // A number is taken as the colour itself, without expansion: 255 is 0x0000FF. Above 0xFFFFFF it
  // counts as no colour, and the caller falls back.
  if (it->is_number()) {
    const auto v = jsonInteger<uint32_t>(*it);
    if (!v || *v > 0xFFFFFF) return std::nullopt;
    return v;
  }
  if (!it->is_string()) return std::nullopt;
  std::string s = it->get<std::string>();
  // The size test leaves a bare "0x" unstripped, and its "x" then fails the digit check below.
  if (!s.empty() && s[0] == '#')
    s.erase(0, 1);
  else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s.erase(0, 2);
  // Checking each character first keeps std::stoul from throwing on text with no digits, and from
  // quietly accepting a sign, leading spaces or a valid start followed by junk.
  if (s.empty() || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  // Each short digit is doubled: "#fa0" becomes "ffaa00", which reads as 0xffaa00. An eight-digit
  // form loses its last two digits, the alpha, and any length other than six is then refused.
  if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
  if (s.size() == 8) s.resize(6);
  if (s.size() != 6) return std::nullopt;
  return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

// Returns a reference into the line or the inputs, so both must live as long as the name is used.
// An own message takes its name from the inputs.
const std::string& usernameOf(const KWTVChatLine& line, const KWTVChatMessageAdaptor::Inputs& in) {
  if (auto* push = std::get_if<KWTVChatRoomMessageNotify>(&line)) return push->username;
  return in.currentUsername;
}

// A push has its data colour read only for plain text; pushed stickers and removed links get the
// fallback. An own message has its data colour read whatever its type. System lines must not reach
// this point, since std::get would throw on them; parseChatMessage returns before that.
uint32_t nameColorOf(const KWTVChatLine& line, const KWTVChatMessageAdaptor::Inputs& in) {
  if (auto* push = std::get_if<KWTVChatRoomMessageNotify>(&line)) {
    if (push->type == kTypeText)
      if (auto c = colorOf(dataOf(push->data))) return *c;
    return in.fallbackNameColor;
  }
  auto& own = std::get<KWTVChatRoomMessageSendResponse>(line);
  return colorOf(dataOf(own.data)).value_or(in.fallbackNameColor);
}

std::vector<std::string> emotesOf(const json* data) {
  std::vector<std::string> out;
  if (!data) return out;
  auto it = data->find("emotes");
  if (it == data->end() || !it->is_array()) return out;
  // An entry that is not a string is kept as an empty name instead of being dropped, because
  // markers refer to emotes by position. With ["a", 5, "b"] the marker [2] still finds "b", and
  // [1] shows nothing.
  for (const auto& e : *it) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
  return out;
}

// No value means there is no sticker object at all, which sends parseUserMessage to the message
// text for the id. A sticker object with an unusable id still counts as a sticker, with id 0.
std::optional<KWTVStickerInfo> stickerOf(const json* data) {
  if (!data) return std::nullopt;
  auto it = data->find("sticker");
  if (it == data->end() || !it->is_object()) return std::nullopt;
  KWTVStickerInfo sticker;
  sticker.stickerId = unsignedAt(&*it, "id").value_or(0);
  const std::string url = stringAt(&*it, "image_url");
  if (!url.empty()) sticker.imageURL = platform::URL::parse(url);
  return sticker;
}

// Looked up on each call, not cached, so a row takes its fonts and colours from the theme in force
// when it is parsed. Coloured runs store the colour they were given, so a finished row has to be
// parsed again to follow a theme change.
std::shared_ptr<const KWThemeLive> live() {
  return KWThemeManager::sharedInstance()->app()->live();
}

Color rgb(uint32_t c) {
  return Color::fromRGBHex(c);
}

// Together with failed() this keeps one rule for results: the element is set exactly when the code
// is KWTVChatParseMade.
KWTVChatMessageParseResult made(KWTVChatRowContent content) {
  return {std::make_shared<const KWTVChatRowContent>(std::move(content)), KWTVChatParseMade};
}

KWTVChatMessageParseResult failed(uint32_t code) {
  return {nullptr, code};
}

// The subscription announcement with the name, the community and the month
// count picked out in orange, each where it is found.
platform::ui::AttributedString announcement(const std::string& phrase, const std::string& username,
                                            const std::string& community, const std::string& months) {
  const std::string shown = formatPhrase(phrase, {username, community, months});
  platform::ui::TextAttributes whole;
  whole.font = live()->chatSubscribeFont();
  whole.foregroundColor = live()->chatSubscribeGreen();
  auto out = platform::ui::AttributedString(shown, whole);
  // Searching and ranges both work in UTF-16 units, because the attribute ranges count those and
  // not UTF-8 bytes. After a name such as "é", two bytes but one unit, a byte offset would colour
  // the wrong characters.
  const std::u16string all = out.utf16();
  platform::ui::TextAttributes orange;
  orange.foregroundColor = live()->chatSubscribeOrange();
  for (const std::string& part : {username, community, months}) {
    // An empty part, such as a missing community name, would be found at position 0 and add a
    // range of no length.
    if (part.empty()) continue;
    const std::u16string needle = platform::ui::AttributedString(part).utf16();
    const size_t at = all.find(needle);
    if (at != std::u16string::npos)
      out.addAttributes(orange, {static_cast<uint32_t>(at), static_cast<uint32_t>(needle.size())});
  }
  return out;
}

// Three outcomes are kept apart: a made row, a failure code for a message that should show but
// lacks something, and no value for one that has no row at all. Badges and the name are added to
// the row before the later checks, so a failure on the way discards them with the local row.
std::optional<KWTVChatMessageParseResult> parseUserMessage(const KWTVChatLine& line, uint32_t type,
                                                           const std::string& message, uint32_t role,
                                                           const std::shared_ptr<const json>& rawData,
                                                           const KWTVChatMessageAdaptor::Inputs& in) {
  const json* data = dataOf(rawData);
  const std::string& username = usernameOf(line, in);
  const bool isPush = std::holds_alternative<KWTVChatRoomMessageNotify>(line);
  KWTVChatRowContent row;
  // Tested without regard to isPush or data, since the name is all this line needs. The two
  // subscription types below require a push, and an own message of those types runs on to the
  // final type test and yields nothing.
  if (type == kTypeFollowed) {
    row.elements = {badgeImage("icon_notificationclock_green"), text(" "),
                    colored(formatPhrase(localizedPhrase("ky_user_following"), {username}), rgb(0x62b44b))};
    return made(std::move(row));
  }
  if (type == kTypeSubscribed && isPush) {
    if (!data) return failed(KWTVChatParseNotAMessage);
    const uint64_t period = unsignedAt(data, "subscription_period").value_or(0);
    const uint64_t total = unsignedAt(data, "total_subscribed_period").value_or(0);
    const std::string phrase = localizedPhrase(KWTVChatMessageAdaptor::subscriptionPhraseKey(period, total));
    const std::string community = stringAt(data, "community_name");
    // Whole division drops a started month: a total of 95 gives "3", and 29 gives "0".
    const std::string months = std::to_string(total / 30);
    auto shown = announcement(phrase, username, community, months);
    const std::string badge = stringAt(data, "badge_image_url");
    row.kind = KWTVChatRowContent::Kind::subscribed;
    row.elements = {urlImage(badge.empty() ? std::nullopt : platform::URL::parse(badge)), text("  "),
                    attributed(shown.string(), shown),
                    colored(" " + stringAt(data, "on_subscribe_message"), live()->chatSubscribeGreen())};
    return made(std::move(row));
  }
  if (type == kTypeSubscriberEntered && isPush) {
    // The badge in this notice comes from the subscription info, so the notice fails without it.
    // Ordinary lines are more lenient: addUserRoleBadges accepts a null subInfo.
    if (!in.subInfo) return failed(KWTVChatParseNoSubscriptionInfo);
    row.kind = KWTVChatRowContent::Kind::subscribed;
    row.hideIcon = true;
    row.elements = {urlImage(in.subInfo->badgeURLForRole(role)), text("  "),
                    colored(formatPhrase(localizedPhrase("ky_channel_subscriber_enter"), {username}),
                            live()->chatSubscribeGreen())};
    return made(std::move(row));
  }
  if (type == kTypeGiftRow || type == kTypeGiftRow2 || type == kTypeGiftBannerOnly) {
    const auto itemID = unsignedAt(data, "item_id");
    if (!itemID) return std::nullopt;
    // This type has no chat row; extractGiftData still makes a banner pack from it.
    if (type == kTypeGiftBannerOnly) return std::nullopt;
    KWTVChatMessageAdaptor::addUserRoleBadges(role, in.subInfo, row.elements);
    const auto font = KWTheme::fontOfSizeFor320(14, 15, 15);
    platform::ui::TextAttributes gold;
    gold.font = font;
    gold.foregroundColor = rgb(0xffa200);
    row.elements.push_back(
        attributed(username + ": ", platform::ui::AttributedString(username + ": ", gold)));
    const auto* map = in.giftInfo ? in.giftInfo->giftMap() : nullptr;
    // A null map, an unknown id and a gift without an icon all give the same failure, so a gift
    // row is never made without an icon address.
    if (!map) return failed(KWTVChatParseGiftUnknown);
    auto gift = map->find(*itemID);
    if (gift == map->end() || !gift->second.icon) return failed(KWTVChatParseGiftUnknown);
    auto icon = urlImage(gift->second.icon);
    icon->imageInfo.width = 28;
    icon->imageInfo.height = 28;
    row.elements.push_back(icon);
    const std::string count = " x" + std::to_string(signedAt(data, "amount"));
    row.elements.push_back(attributed(count, platform::ui::AttributedString(" " + count, gold)));
    return made(std::move(row));
  }
  // The remaining shown types share the layout of badges, name and body. The test comes before the
  // badges so that unknown types leave without building anything.
  if (type != kTypeText && type != kTypeSticker && type != kTypeLinkRemoved) return std::nullopt;
  KWTVChatMessageAdaptor::addUserRoleBadges(role, in.subInfo, row.elements);
  const uint32_t color = KWTVChatMessageAdaptor::displayNameColor(nameColorOf(line, in), in.themeType);
  row.elements.push_back(colored(username + ": ", rgb(color)));
  if (type == kTypeText) {
    for (auto& e : KWTVChatMessageAdaptor::textWithEmotes(message, emotesOf(data), in.emoteURL))
      row.elements.push_back(e);
  } else if (type == kTypeSticker) {
    row.sticker = stickerOf(data);
    if (!row.sticker) {
      // Pushed stickers carry no data: the message is the sticker's id.
      const json id = {{"id", message}};
      KWTVStickerInfo sticker;
      // The message is wrapped in an object so that unsignedAt can apply its number-or-text rule:
      // "123" gives 123, while "abc" gives id 0 and the row is still made.
      sticker.stickerId = unsignedAt(&id, "id").value_or(0);
      row.sticker = sticker;
    }
  } else {
    row.elements.push_back(text(localizedPhrase("ky_link_removed")));
  }
  return made(std::move(row));
}

}  // namespace

std::optional<KWTVChatMessageParseResult> KWTVChatMessageAdaptor::parseChatMessage(const KWTVChatLine& line,
                                                                                   const Inputs& inputs) {
  // System lines must be handled first, because the name and colour helpers further on know only
  // pushed and own messages.
  if (auto* system = std::get_if<KWTVSystemMessageRichText>(&line)) {
    KWTVChatRowContent row;
    if (system->link && !system->link->empty()) {
      // The watch-on-PC line: the whole text in the chat font and primary
      // colour, the link in the link colour.
      auto theme = KWThemeManager::sharedInstance()->app();
      platform::ui::TextAttributes whole;
      whole.font = theme->live()->chatTextFont();
      whole.foregroundColor = theme->common()->primaryTextColor();
      platform::ui::AttributedString shown(system->text, whole);
      const std::u16string all = shown.utf16();
      const std::u16string link = platform::ui::AttributedString(*system->link).utf16();
      const size_t at = all.find(link);
      // When the link does not occur in the text, the line is still shown in the chat font and
      // primary colour, with no part picked out.
      if (at != std::u16string::npos) {
        platform::ui::TextAttributes linkColor;
        linkColor.foregroundColor = theme->live()->linkColor();
        shown.addAttributes(linkColor, {static_cast<uint32_t>(at), static_cast<uint32_t>(link.size())});
      }
      row.elements = {attributed(system->text, shown)};
    } else {
      row.elements = {text(system->text)};
    }
    return made(std::move(row));
  }
  if (auto* push = std::get_if<KWTVChatRoomMessageNotify>(&line))
    return parseUserMessage(line, push->type, push->message, push->role, push->data, inputs);
  auto& own = std::get<KWTVChatRoomMessageSendResponse>(line);
  return parseUserMessage(line, own.type, own.message, own.role, own.data, inputs);
}

void KWTVChatMessageAdaptor::addUserRoleBadges(uint32_t role, const KWTVChannelSubscriptionInfo* subInfo,
                                               Elements& elements) {
  auto add = [&](std::shared_ptr<KWRichTextElement> badge) {
    elements.push_back(std::move(badge));
    elements.push_back(text(" "));
  };
  // The order of these tests is the order of the badges on screen. Bits are independent, so a role
  // of 0x1100 adds the owner badge, a space, the moderator badge and a space.
  if (role & KWTVChatRoleOwner) add(badgeImage("icon_roomowner"));
  if (role & KWTVChatRoleModerator) add(badgeImage("icon_mbile_km"));
  if (role & KWTVChatRoleGuardian) add(badgeImage("icon_Guardian_silver"));
  if (role & KWTVChatRolePartner) add(badgeImage("live_icon_partner_streamer"));
  if (role & KWTVChatRoleMobile) add(badgeImage("icon_chatroom_mobile"));
  // Any of the four subscriber bits adds one badge, not one per bit; badgeURLForRole gets the
  // whole role to choose the picture. Without subInfo the element is still added, with no address.
  if (role & KWTVChatRoleSubscriberBits)
    add(urlImage(subInfo ? subInfo->badgeURLForRole(role) : std::nullopt));
  if (role & KWTVChatRoleGifter3) add(badgeImage("icon_gifter_level3"));
  if (role & KWTVChatRoleGifter2) add(badgeImage("icon_gifter_level2"));
  if (role & KWTVChatRoleGifter1) add(badgeImage("icon_gifter_level1"));
}

// The two palettes are paired by index, so their entries must stay in matching order. A colour at
// index 2 of the other palette returns index 2 of the current one. A colour not found there, or
// past the end of the shorter palette, is returned unchanged.
uint32_t KWTVChatMessageAdaptor::displayNameColor(uint32_t color, uint32_t themeType) {
  const auto& current = KWTVManager::TVChatRoomUsernameColorForTheme(themeType == 1 ? 1 : 0);
  const auto& other = KWTVManager::TVChatRoomUsernameColorForTheme(themeType == 1 ? 0 : 1);
  for (size_t i = 0; i < other.size() && i < current.size(); ++i)
    if (other[i] == color) return current[i];
  return color;
}

// Equal values choose a first-subscription phrase: 30 and 30 give the singular, matching the month
// count of 1, while 90 and 90 give the plural with 3. A period of 30 with a total of 90 is a
// resubscription.
std::string KWTVChatMessageAdaptor::subscriptionPhraseKey(uint64_t period, uint64_t totalPeriod) {
  if (period != totalPeriod) return "ky_channel_resubscribe";
  return period >= 30 && period <= 59 ? "ky_channel_subscribe_singular" : "ky_channel_subscribe";
}

// Markers are split off while the text is still escaped, and each stretch is decoded afterwards;
// decoding first would turn an escaped bracket into a marker. With one emote "a", the message "hi
// [0] \[1]" gives the text "hi ", the emote "a" and the text " [1]".
Elements KWTVChatMessageAdaptor::textWithEmotes(const std::string& message,
                                                const std::vector<std::string>& emotes,
                                                const EmoteURL& emoteURL) {
  Elements out;
  std::string pending;  // raw text since the last marker
  auto flush = [&] {
    if (!pending.empty()) out.push_back(text(decodeTextString(pending)));
    pending.clear();
  };
  size_t i = 0;
  while (i < message.size()) {
    const char c = message[i];
    // Both characters stay in pending undecoded, so flush can decode the pair. A lone backslash at
    // the end fails the size test and is kept as ordinary text.
    if (c == '\\' && i + 1 < message.size()) {
      // An escaped character is text, never the start of a marker.
      pending.append(message, i, 2);
      i += 2;
      continue;
    }
    if (c == '[') {
      size_t j = i + 1;
      while (j < message.size() && message[j] >= '0' && message[j] <= '9') ++j;
      // At least one digit and a closing bracket are required; "[]", "[x]" and "[12" stay text,
      // copied from the bracket onwards one character at a time.
      if (j > i + 1 && j < message.size() && message[j] == ']') {
        flush();
        const std::string digits = message.substr(i + 1, j - i - 1);
        // A marker past the list (or too long to be an index) shows nothing.
        if (digits.size() <= 9) {
          const size_t index = std::stoul(digits);
          if (index < emotes.size() && !emotes[index].empty()) {
            const auto& name = emotes[index];
            out.push_back(KWRichTextElementEmoticon::initWithTVChatPath(
                name, emoteURL ? emoteURL(name) : std::nullopt));
          }
        }
        i = j + 1;
        continue;
      }
    }
    pending.push_back(c);
    ++i;
  }
  flush();
  return out;
}

// Works on pushes alone, so an own message makes no pack. A missing amount gives a pack with
// amount 0, and each pack holds its own copy of the gift, independent of the catalogue afterwards.
std::vector<KWTVChatGiftPack> KWTVChatMessageAdaptor::extractGiftData(const KWTVChatLines& lines,
                                                                      const KWTVGiftInfoList* giftInfo) {
  std::vector<KWTVChatGiftPack> packs;
  const auto* map = giftInfo ? giftInfo->giftMap() : nullptr;
  if (!map) return packs;
  for (const auto& line : lines) {
    auto* push = std::get_if<KWTVChatRoomMessageNotify>(&line);
    if (!push || push->type < kTypeGiftRow || push->type > kTypeGiftBannerOnly) continue;
    const json* data = dataOf(push->data);
    const auto itemID = unsignedAt(data, "item_id");
    if (!itemID) continue;
    auto gift = map->find(*itemID);
    if (gift == map->end() || gift->second.isFreeGift()) continue;
    packs.push_back({gift->second, push->username, signedAt(data, "amount")});
  }
  return packs;
}

KWTVChatMessageAdaptor::Encoded KWTVChatMessageAdaptor::encodeMessageElements(const Elements& elements) {
  Encoded out;
  std::map<std::string, size_t> indexOfPath;
  for (const auto& element : elements) {
    if (!element) continue;
    if (element->type() == KWRichTextElementType::Text) {
      const auto& t = static_cast<const KWRichTextElementText&>(*element).text;
      out.message += encodeTextString(t);
      out.shownText += t;
    } else if (element->type() == KWRichTextElementType::Emoticon) {
      const auto& path = static_cast<const KWRichTextElementEmoticon&>(*element).path;
      if (path.empty()) continue;
      // The list's size before the push is the index a new emote will get, and emplace leaves a
      // known path's index alone. The runs smile, "a[", smile give the message "[0]a\[[0]", the
      // emote list {smile} and the shown text "[smile]a[[smile]".
      auto [it, inserted] = indexOfPath.emplace(path, out.emotes.size());
      if (inserted) out.emotes.push_back(path);
      out.message += "[" + std::to_string(it->second) + "]";
      out.shownText += "[" + path + "]";
    }
  }
  return out;
}

// Escaping the backslash as well as the brackets is what makes this reversible: the two characters
// "\[" become "\\\[", which decodeTextString reads as two pairs and returns as "\[".
std::string KWTVChatMessageAdaptor::encodeTextString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '[' || c == ']') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// One pass, a backslash taking the character after it: chained whole-text
// replacements can read the second half of "\\\\" together with a following
// bracket and so change text that was encoded correctly.
std::string KWTVChatMessageAdaptor::decodeTextString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the three characters that encodeTextString escapes lose their backslash. In "\n" typed
    // as two characters, or with a backslash at the very end, the backslash is kept.
    if (text[i] == '\\' && i + 1 < text.size() &&
        (text[i + 1] == '\\' || text[i + 1] == '[' || text[i + 1] == ']')) {
      out.push_back(text[++i]);
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace tolvan
