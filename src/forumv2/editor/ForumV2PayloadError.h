#pragma once
// The length rules a thread or post payload must meet before the editor
// sends it, and the error naming the field that breaks them. Lengths count
// user-perceived characters of the payload as it is sent: a trimmed title;
// content escaped and with placeholders, so a typed brace or backslash
// counts twice and each inline item counts as its placeholder ("{{0}}" is 5).
// Content may be shorter than its minimum when the payload carries an
// attachment (a picture, a link, a poll); the maximum always holds.

#include <optional>
#include <string>

namespace tolvan {

struct ForumV2PostPayload;
struct ForumV2ThreadPayload;

enum class ForumV2PayloadError : int { title = 0, content = 1 };

// The user's message: the field's phrase with its minimum and maximum.
std::string ForumV2PayloadErrorMessage(ForumV2PayloadError error);

// The title first (6 to 40), then the content (5 to 6000).
std::optional<ForumV2PayloadError> validateThreadPayload(const ForumV2ThreadPayload& payload);
std::optional<ForumV2PayloadError> validatePostPayload(const ForumV2PostPayload& payload);

}  // namespace tolvan
