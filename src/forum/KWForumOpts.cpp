#include "forum/KWForumOpts.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumOpts, kwProperty(&KWForumOpts::forumID, "forumID"),
               kwProperty(&KWForumOpts::gameID, "gameID"),
               kwProperty(&KWForumOpts::listItemBgColor, "listItemBgColor"))

}  // namespace tolvan
