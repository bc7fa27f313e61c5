#pragma once
// The card top-up action any screen can run (the redeem screen and the
// scanner's card road): the loading HUD over the screen while the session's
// payment manager redeems the card, then the success alert with the Vorns
// credited, or an alert whose message the error's code picks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWPaymentManager;
class KWViewController;

// The phrase key of a failed top-up, by the error's code whatever its
// domain: 2 "ky_hud_err_redeem_wrong_param" (also an HTTP status failure), 6
// "ky_hud_err_redeem_used_card", 7 "ky_error_payment_limit", 16
// "ky_error_unauthorized", anything else "ky_hud_redeem_fail". The alert
// words it in the language of the screen it is shown on.
const char* errorPhraseKeyForErrorCode(int64_t code);

// The HUD shows at once; the request goes out on subscription. One value
// after a credited top-up and its alert ("ky_label_redeem_success" with the
// amount, the image "topup_succeed_icon"), or the request's error after the
// error alert. Without a payment manager the nil-result error.
rx::Signal<rx::Unit> topUpWithCardNo(KWViewController& screen,
                                     const std::shared_ptr<KWPaymentManager>& payments,
                                     const std::optional<std::string>& cardNo, const std::string& pin);

}  // namespace tolvan
