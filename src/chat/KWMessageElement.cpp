/*
 * Builds a rich-text element by taking over the caller's list of runs.
 */
#include "chat/KWMessageElement.h"

namespace tolvan {

KWMessageElement KWMessageElement::richText(std::vector<KWRichTextRun> runs) {
  KWMessageElement e;
  e.type = RichText;
  e.runs = std::move(runs);
  return e;
}

}  // namespace tolvan
