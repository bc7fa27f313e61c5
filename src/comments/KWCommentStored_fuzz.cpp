// Arbitrary bytes read back as the files the comment manager keeps (a first
// batch, the statistics, a draft) and as a custom notification's HTML. A
// file that does not read is as good as absent; nothing crashes; what reads
// back writes and reads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "comments/KWCommentDraft.h"
#include "comments/KWCommentFirstBatch.h"
#include "comments/KWCommentNotificationHTML.h"
#include "comments/KWCommentThreadStats.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto batch = KWCommentFirstBatch::unarchive(text)) {
    if (batch->commentArr().size() > KWCommentFirstBatch::kMaxComments) std::abort();
    auto again = KWCommentFirstBatch::unarchive(batch->archive());
    if (!again || again->commentArr().size() != batch->commentArr().size()) std::abort();
  }
  auto stats = kwUnarchiveCommentStats(text);
  if (kwUnarchiveCommentStats(kwArchiveCommentStats(stats)).size() != stats.size()) std::abort();
  if (auto draft = KWCommentDraft::unarchive(text)) {
    auto again = KWCommentDraft::unarchive(draft->archive());
    if (!again || again->draft.string() != draft->draft.string()) std::abort();
  }
  (void)kwCommentNotificationHTMLText(text, platform::Color::black());
  (void)kwCSSDictionaryFromString(text);
  return 0;
}
