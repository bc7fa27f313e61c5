/*
 * Maps notification JSON into records and words each record for display. rowFor picks a phrase key
 * and its arguments from the kind and the stack count, and both the plain and the coloured text
 * start from that row, so their wording stays the same. Kind 6 is the exception: its coloured text
 * is parsed from the HTML in customContent instead. Mapping stops at the first field that cannot
 * be read and returns an error naming it, and a list fails with its first bad element.
 */
#include "comments/KWCommentNotification.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentContent.h"
#include "comments/KWCommentNotificationHTML.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/JSONNumbers.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/TagMarkup.h"

namespace tolvan {

using nlohmann::json;

// Starts from fixed system colours and replaces them where the theme can answer. The two theme
// parts are checked separately, so a theme with a comment part but no common part still supplies
// the link colour.
KWCommentNotificationColors KWCommentNotificationColors::fromCurrentTheme() {
  KWCommentNotificationColors colors{platform::Color::black(), platform::Color::gray(),
                                     platform::Color::systemBlue()};
  auto manager = KWThemeManager::sharedInstance();
  auto theme = manager ? manager->app() : nullptr;
  if (theme && theme->common()) {
    colors.primaryText = theme->common()->primaryTextColor();
    colors.primaryLighterText = theme->common()->primaryLighterTextColor();
  }
  if (theme && theme->comment()) colors.link = theme->comment()->colorLink();
  return colors;
}

std::string KWCommentNotification::commentContent() const {
  return "\"" + commentContent_.value_or("") + "\"";
}

std::string KWCommentNotification::threadTitle() const {
  return "\"" + threadTitle_.value_or("") + "\"";
}

namespace {

enum class Highlight { none, link, lighter };

struct Argument {
  std::string text;
  Highlight highlight;
};

struct Row {
  // A row returned as {} keeps this key and has no arguments, which is how rowFor reports a
  // combination it has no phrase for.
  const char* key = "ky_notif_comment_unsupported";
  std::vector<Argument> args;
};

// The order of the arguments is part of the contract with the phrases: the argument at index i is
// looked up as number i + 1 when the text is coloured. Kinds 1 to 5 with a stack count of 0 match
// no branch and fall through to the unsupported phrase. Kind 6 has no row either, so
// stringFromType gives that same phrase for it.
Row rowFor(const KWCommentNotification& n) {
  const uint64_t N = n.notificationStackCount;
  const Argument user{n.username, Highlight::link};
  // The quotes added by commentContent() are part of the argument, so they take the lighter colour
  // together with the text.
  const Argument comment{n.commentContent(), Highlight::lighter};
  const Argument title{n.threadTitle(), Highlight::lighter};
  auto count = [](uint64_t v) { return Argument{std::to_string(v), Highlight::link}; };
  switch (n.notifType) {
    case 1:
      if (N == 1) return {"ky_notif_comment_liked_one", {user, comment}};
      // The named user is one of the N, so the number shown is the rest: 1 for a stack of two, and
      // 4 for a stack of five in the branch below.
      if (N == 2) return {"ky_notif_comment_liked_two", {user, count(1), comment}};
      if (N >= 3) return {"ky_notif_comment_liked_many", {user, count(N - 1), comment}};
      break;
    case 2:
      if (N == 1) return {"ky_notif_comment_replied_one", {user, comment}};
      // No user is named for several replies, so the full N is shown and nothing is subtracted.
      // The comment comes first here but second in the matching row of kind 3; swapping them would
      // put the number where the text belongs.
      if (N >= 2) return {"ky_notif_comment_replied_many", {comment, count(N)}};
      break;
    case 3:
      if (N == 1) return {"ky_notif_comment_reply_sibling_one", {user, comment}};
      if (N >= 2) return {"ky_notif_comment_reply_sibling_many", {count(N), comment}};
      break;
    case 4:
      if (N == 1) return {"ky_notif_comment_thread_replied_one", {user, title}};
      if (N >= 2) return {"ky_notif_comment_thread_replied_many", {title, count(N)}};
      break;
    case 5:
      if (N == 1) return {"ky_notif_comment_thread_liked_one", {user, title}};
      if (N == 2) return {"ky_notif_comment_thread_liked_two", {user, count(1), title}};
      if (N >= 3) return {"ky_notif_comment_thread_liked_many", {user, count(N - 1), title}};
      break;
    // A mention names only the user and does not look at the stack count, so it is worded even
    // when that is 0.
    case 7:
      return {"ky_notif_comment_mention", {user}};
    default:
      break;
  }
  return {};
}

std::string formatRow(const std::string& phrase, const Row& row) {
  std::vector<PhraseArg> args;
  for (const auto& a : row.args) args.emplace_back(a.text);
  return formatPhrase(phrase, std::span<const PhraseArg>(args.data(), args.size()));
}

}  // namespace

std::string KWCommentNotification::stringFromType() const {
  Row row = rowFor(*this);
  return formatRow(localizedPhrase(row.key), row);
}

// The result is a reference to a member, so it must not outlive this notification.
const platform::ui::AttributedString& KWCommentNotification::attributedStringFromType(
    const KWCommentNotificationColors& colors) {
  // Once a text is kept, the colours passed in no longer matter, and neither do later changes to
  // the fields or through the setters. Fill the record before the first call.
  if (computedAttributedString_) return *computedAttributedString_;
  if (notifType == 6) {
    if (!customContent) return empty_;
    auto text = kwCommentNotificationHTMLText(*customContent, colors.primaryText);
    if (!text) return empty_;
    computedAttributedString_ = std::move(*text);
    return *computedAttributedString_;
  }
  Row row = rowFor(*this);
  const std::string phrase = localizedPhrase(row.key);
  // Both strings are needed below: the formatted one to search in, and the raw phrase to show
  // where each argument stood.
  const std::string shown = formatRow(phrase, row);
  platform::ui::TextAttributes base;
  base.foregroundColor = colors.primaryText;
  platform::ui::AttributedString text(shown, base);
  for (size_t i = 0; i < row.args.size(); ++i) {
    const auto& arg = row.args[i];
    if (arg.highlight == Highlight::none) continue;
    // The argument's text alone can be ambiguous: with a user named "1" and a stack of two, the
    // name and the count are equal strings, and only the argument number differs between the two
    // calls.
    auto range = findSub(shown, arg.text, phrase, static_cast<unsigned>(i + 1));
    // An argument that cannot be located keeps the primary colour, and the rest are still
    // coloured.
    if (range.isNotFound()) continue;
    platform::ui::TextAttributes colour;
    colour.foregroundColor = arg.highlight == Highlight::link ? colors.link : colors.primaryLighterText;
    text.addAttributes(colour, range);
  }
  computedAttributedString_ = std::move(text);
  return *computedAttributedString_;
}

namespace {

// The return value means "no error", not "found". A missing key and a null both return true and
// leave out as it was; only a value of another type returns false.
bool commentNotificationText(const json& o, const char* key, std::optional<std::string>& out) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Unlike the text reader above, this does not skip null: any value that is present goes to the
// converter, and an empty result fails the field.
bool time(const json& o, const char* key, std::optional<platform::WallTime>& out) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  out = kwCommentTimeFromJSON(*it);
  return out.has_value();
}

}  // namespace

platform::Result<KWCommentNotification> KWCommentNotification::fromJSON(const json& o) {
  if (!o.is_object()) return kwCommentMappingError("notification_list[]");
  KWCommentNotification n;
  std::optional<std::string> objectID;
  if (!kwReadCommentCount(o, "noti_id", n.notifID)) return kwCommentMappingError("noti_id");
  if (!kwReadCommentCount(o, "noti_type", n.notifType)) return kwCommentMappingError("noti_type");
  if (!commentNotificationText(o, "obj_id", objectID)) return kwCommentMappingError("obj_id");
  // objectID is a plain string, so a missing or null obj_id becomes an empty one and can no longer
  // be told from an empty id. The username below is treated the same way.
  n.objectID = objectID.value_or("");
  if (!kwReadCommentCount(o, "root_comment_id", n.rootCommentID))
    return kwCommentMappingError("root_comment_id");
  if (!kwReadCommentCount(o, "status", n.status)) return kwCommentMappingError("status");
  if (!time(o, "create_time", n.createTime)) return kwCommentMappingError("create_time");
  if (!time(o, "modify_time", n.modifiedTime)) return kwCommentMappingError("modify_time");
  auto extra = o.find("extra_data");
  // Without extra_data the record is still valid, but it keeps a stack count of 0 and an empty
  // username. A kind 1 notification of this sort therefore gets the unsupported phrase.
  if (extra == o.end() || extra->is_null()) return n;
  if (!extra->is_object()) return kwCommentMappingError("extra_data");
  const json& e = *extra;
  std::optional<std::string> name;
  if (!commentNotificationText(e, "username", name)) return kwCommentMappingError("extra_data.username");
  n.username = name.value_or("");
  if (!commentNotificationText(e, "avatar", n.avatarURL)) return kwCommentMappingError("extra_data.avatar");
  if (!kwReadCommentCount(e, "num", n.notificationStackCount)) return kwCommentMappingError("extra_data.num");
  // The comment text lies one level deeper than its neighbours, so its container is checked first.
  // A null container counts as absent, while one of another type is an error.
  if (auto c = e.find("comment"); c != e.end() && !c->is_null()) {
    if (!c->is_object()) return kwCommentMappingError("extra_data.comment");
    if (!commentNotificationText(*c, "content", n.commentContent_))
      return kwCommentMappingError("extra_data.comment.content");
  }
  if (!commentNotificationText(e, "url", n.originalURL)) return kwCommentMappingError("extra_data.url");
  if (!commentNotificationText(e, "thread_title", n.threadTitle_))
    return kwCommentMappingError("extra_data.thread_title");
  if (!commentNotificationText(e, "content", n.customContent))
    return kwCommentMappingError("extra_data.content");
  return n;
}

platform::Result<std::vector<KWCommentNotification>> KWCommentNotification::listFromReply(const json& reply) {
  std::vector<KWCommentNotification> out;
  const json* list = jsonMember(reply, "notification_list");
  // An answer without the list, or with null in its place, is a success with no notifications;
  // another type that is not an array is an error.
  if (!list || list->is_null()) return out;
  if (!list->is_array()) return kwCommentMappingError("notification_list");
  for (const auto& element : *list) {
    auto n = fromJSON(element);
    if (!n) return n.error();
    out.push_back(std::move(*n));
  }
  return out;
}

}  // namespace tolvan
