/*
 * Ties the archive class names of the forum's models, and of the results they hold, to their
 * types, so that stored data can be turned back into objects.
 */
#include "forum/KWForumArchiving.h"

#include "forum/KWForumTag.h"
#include "forum/KWForumThread.h"
#include "forum/KWForumThreadDraftIDStore.h"
#include "forum/KWForumThreadList.h"
#include "forum/KWForumTopic.h"
#include "forum/KWForumUser.h"

namespace tolvan {

// A newly archived model needs a line here, also when it only occurs nested in another. Repeated
// calls cost little, since each boxed model registers through a function-local static.
void kwForumRegisterArchivableClasses() {
  // These two register themselves, without the KWForumArchived box.
  KWVideoTrimResult::registerClass();
  KWVideoSharingResult::registerClass();
  KWForumArchived<KWForumThreadObjectID>::registerClass();
  KWForumArchived<KWForumThreadAttachment>::registerClass();
  KWForumArchived<KWForumThread>::registerClass();
  KWForumArchived<KWForumThreadList>::registerClass();
  KWForumArchived<KWForumSticky>::registerClass();
  KWForumArchived<KWForumTopicComment>::registerClass();
  KWForumArchived<KWForumTopic>::registerClass();
  KWForumArchived<KWForumHomepageTopic>::registerClass();
  KWForumArchived<KWForumTag>::registerClass();
  KWForumArchived<KWForumTagList>::registerClass();
  KWForumArchived<KWForumSpecialUser>::registerClass();
  KWForumArchived<KWForumUser>::registerClass();
  KWForumArchived<KWForumThreadDraftIDRecord>::registerClass();
  KWForumArchived<KWForumThreadDraftIDStore>::registerClass();
}

}  // namespace tolvan
