/*
 * Builds the registration form as JSON by adding the set fields to a copy of the base request's
 * map and letting the base class turn that copy into the result.
 */
#include "account/facebook/KWFBRegisterRequestParams.h"

#include <nlohmann/json.hpp>

#include "util/DateFormatting.h"
#include "webapi/KWWebService.h"

namespace tolvan {

nlohmann::json KWFBRegisterRequestParams::params() const {
  // The fields go into a copy of the map: reading the form changes nothing.
  KWRequestParams form(*this);
  auto* self = &form;
  // The id must start with digits: std::stoll throws when it finds no number.
  self->setObject("app_id", std::stoll(KWWebService::appId()));
  auto put = [self](const char* key, const std::optional<std::string>& value) {
    if (value) self->setObject(key, *value);
  };
  put("access_token", accessToken);
  put("username", username);
  put("password", password);
  put("email", email);
  put("location", location);
  if (gender != 0) self->setObject("gender", gender);
  if (birthday) self->setObject("birthday", formattedYYYYMMDD(*birthday));
  put("redirect_uri", redirectURI);
  put("captcha_key", captchaKey);
  put("captcha", captcha);
  // The copy holds the base part alone, so this runs the base's params() and does not come back to
  // this override.
  return form.KWRequestParams::params();
}

}  // namespace tolvan
