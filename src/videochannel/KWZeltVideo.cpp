/*
 * Ties the video model's fields to dotted paths in the API's JSON, so the title comes from "title"
 * inside "snippet" and the small thumbnail from the one the API calls "default".
 */
#include "videochannel/KWZeltVideo.h"

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWZeltVideo, kwProperty(&KWZeltVideo::videoID, "id"),
               kwProperty(&KWZeltVideo::title, "snippet.title"),
               kwProperty(&KWZeltVideo::videoDescription, "snippet.description"),
               kwProperty(&KWZeltVideo::mediumThumbnail, "snippet.thumbnails.medium.url"),
               kwProperty(&KWZeltVideo::smallThumbnail, "snippet.thumbnails.default.url"),
               kwProperty(&KWZeltVideo::viewCount, "statistics.viewCount"),
               kwProperty(&KWZeltVideo::likeCount, "statistics.likeCount"))

}  // namespace tolvan
