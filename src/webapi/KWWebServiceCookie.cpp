/*
 * Ties the cookie's fields to their JSON members; strValue is the one whose member name differs,
 * "value".
 */
#include "webapi/KWWebServiceCookie.h"

#include <nlohmann/json.hpp>

namespace tolvan {

KW_JSON_SCHEMA(KWWebServiceCookie, kwProperty(&KWWebServiceCookie::name, "name"),
               kwProperty(&KWWebServiceCookie::strValue, "value"),
               kwProperty(&KWWebServiceCookie::domain, "domain"),
               kwProperty(&KWWebServiceCookie::path, "path"))

}  // namespace tolvan
