#pragma once
// Forum V2 texts in the content format of util/ui/ContentTemplate.h, where
// each placed attachment's key is its index in the attachment list:
// renderContentTemplatePlainText makes one line of plain text of content and
// its attachments.

#include <string>
#include <string_view>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "util/ui/ContentTemplate.h"

namespace tolvan {

// Text pieces (without escapes) in order; a placeholder adds its
// attachment's text: "[" + the phrase "ky_image_tag" + "]" for a picture, the
// URL of a link, "@" + the name of a tag, nothing for a poll. A placeholder
// whose key is not an index of `attachments` ends the rendering there. Line
// feeds become blanks. Never fails.
std::string renderContentTemplatePlainText(std::string_view content,
                                           const ForumV2AttachmentList& attachments);

}  // namespace tolvan
