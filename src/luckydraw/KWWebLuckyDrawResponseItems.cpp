/*
 * Binds the lucky-draw records to the JSON keys of the host's three answers: the configuration, a
 * spin's result and the history. The schemas nest: a record used as another's property is read by
 * its own schema, with keys relative to its own object, so the answers share the smaller records.
 * Only the three answer records spell out the "result" object in their paths. The member names are
 * free to change, but the quoted keys are the host's and must stay as it sends them.
 */
#include "luckydraw/KWWebLuckyDrawResponseItems.h"

namespace tolvan {

// Each schema pairs a member with its key, and the two often differ: "note" is "game_note" in a
// game but "disp_note" in a draw. Through nesting, the name of a prize just won sits at
// "result.prize.item.name": the spin's answer takes "result.prize" as a history record, that
// record takes "item" as the prize, and the prize reads "name". The dates name their epoch because
// a bare number does not tell it: 86400 counted from 1970 is 2 January 1970, 00:00 UTC.
KW_JSON_SCHEMA(KWWebLuckyDrawGameCategoryConfigResponseItem,
               kwProperty(&KWWebLuckyDrawGameCategoryConfigResponseItem::catID, "id"),
               kwProperty(&KWWebLuckyDrawGameCategoryConfigResponseItem::name, "name"),
               kwProperty(&KWWebLuckyDrawGameCategoryConfigResponseItem::intro, "intro"),
               kwProperty(&KWWebLuckyDrawGameCategoryConfigResponseItem::iconURL, "icon_url"),
               kwProperty(&KWWebLuckyDrawGameCategoryConfigResponseItem::bgColorHex, "bg_color"))

KW_JSON_SCHEMA(KWWebLuckyDrawGameConfigResponseItem,
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::code, "code"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::gameID, "game_id"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::name, "name"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::note, "game_note"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::versionStr, "version"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::prizeCategoryConfig, "prize_cats"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::isMobileGame, "mobile_game"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::spinFilter, "spin_filter"),
               kwProperty(&KWWebLuckyDrawGameConfigResponseItem::hasMultiServer, "allow_selection"))

KW_JSON_SCHEMA(KWWebLuckyDrawConfigResponseItem,
               kwProperty(&KWWebLuckyDrawConfigResponseItem::gameSetting, "result.settings"),
               kwDate(&KWWebLuckyDrawConfigResponseItem::coolDown, "result.cooldown_expiry",
                      KWDateEpoch::Since1970),
               kwDate(&KWWebLuckyDrawConfigResponseItem::serverTime, "result.server_time",
                      KWDateEpoch::Since1970))

KW_JSON_SCHEMA(KWWebLuckyDrawPrizeResponseItem, kwProperty(&KWWebLuckyDrawPrizeResponseItem::name, "name"),
               kwProperty(&KWWebLuckyDrawPrizeResponseItem::desc, "desc"),
               kwProperty(&KWWebLuckyDrawPrizeResponseItem::iconURL, "icon_url"),
               kwProperty(&KWWebLuckyDrawPrizeResponseItem::isNULL, "is_null"))

KW_JSON_SCHEMA(KWWebLuckyDrawHistoryResponseItem,
               kwProperty(&KWWebLuckyDrawHistoryResponseItem::prizeCatID, "prize_cat_id"),
               kwProperty(&KWWebLuckyDrawHistoryResponseItem::title, "disp_title"),
               kwProperty(&KWWebLuckyDrawHistoryResponseItem::note, "disp_note"),
               kwProperty(&KWWebLuckyDrawHistoryResponseItem::prize, "item"))

KW_JSON_SCHEMA(KWWebDoLuckyDrawResultResponseItem,
               kwProperty(&KWWebDoLuckyDrawResultResponseItem::history, "result.prize"),
               kwDate(&KWWebDoLuckyDrawResultResponseItem::coolDown, "result.cooldown_expiry",
                      KWDateEpoch::Since1970),
               kwDate(&KWWebDoLuckyDrawResultResponseItem::serverTime, "result.server_time",
                      KWDateEpoch::Since1970))

KW_JSON_SCHEMA(KWWebLuckyDrawHistoriesResponseItem,
               kwProperty(&KWWebLuckyDrawHistoriesResponseItem::histories, "result.history"))

}  // namespace tolvan
