/*
 * Ties the answer's JSON keys to the struct's members; the "access_token" key fills fbAccessToken.
 */
#include "account/facebook/KWFBRegisterResponseItem.h"

namespace tolvan {

KW_JSON_SCHEMA(KWFBRegisterResponseItem, kwProperty(&KWFBRegisterResponseItem::uid, "uid"),
               kwProperty(&KWFBRegisterResponseItem::username, "username"),
               kwProperty(&KWFBRegisterResponseItem::redirectURI, "redirect_uri"),
               kwProperty(&KWFBRegisterResponseItem::fbAccessToken, "access_token"))

}  // namespace tolvan
