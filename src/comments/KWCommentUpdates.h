#pragma once
// Copies of one comment, reply or statistics set live in many places (the
// first batch, cached pages, list rows, an entry bar). Each follows the
// manager's update events for its own id: `didUpdate` copies the published
// fields onto the model and sends the model itself. A comment follows other
// objects with its id; a reply follows every publication of its id (itself
// included); statistics follow their object id exactly.
//
// Attachments, scopes, templates and tagged ids are never copied. The
// signals hold their model weakly and end (at the next event) once it is gone.

#include "comments/KWComment.h"
#include "comments/KWCommentThreadStats.h"
#include "rx/Signal.h"

namespace tolvan {

class KWCommentManager;

rx::Signal<KWCommentPtr> kwCommentDidUpdate(const KWCommentPtr& comment, const KWCommentManager& manager);
rx::Signal<KWCommentReplyPtr> kwCommentReplyDidUpdate(const KWCommentReplyPtr& reply,
                                                      const KWCommentManager& manager);
rx::Signal<KWCommentThreadStatsPtr> kwCommentThreadStatsDidUpdate(const KWCommentThreadStatsPtr& stats,
                                                                  const KWCommentManager& manager);

// The validation step of a model mapped from JSON or read back from a first
// batch: it takes over the first matching update, then stops following.
void kwCommentFollowOneUpdate(const KWCommentPtr& comment, const KWCommentManager& manager);
void kwCommentReplyFollowOneUpdate(const KWCommentReplyPtr& reply, const KWCommentManager& manager);

}  // namespace tolvan
