/*
 * Runs a card top-up for whichever screen asks and reports the outcome on that screen. The payment
 * manager's signal is wrapped so that an answer first hides the loading HUD and presents an alert,
 * and then passes on to the subscriber as a plain unit or as the same error.
 */
#include "payments/screens/KWPaymentTopUp.h"

#include "payments/KWPaymentManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/TagMarkup.h"

namespace tolvan {

const char* errorPhraseKeyForErrorCode(int64_t code) {
  switch (code) {
    case 2:
      return "ky_hud_err_redeem_wrong_param";
    case 6:
      return "ky_hud_err_redeem_used_card";
    case 7:
      return "ky_error_payment_limit";
    case 16:
      return "ky_error_unauthorized";
    default:
      return "ky_hud_redeem_fail";
  }
}

rx::Signal<rx::Unit> topUpWithCardNo(KWViewController& screen,
                                     const std::shared_ptr<KWPaymentManager>& payments,
                                     const std::optional<std::string>& cardNo, const std::string& pin) {
  // Left before the HUD is shown, as no answer would come to hide it.
  if (!payments) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  hudShowLoadingInView(*screen.view());
  // Held weakly because the closures outlive this call. If the screen is gone when the answer
  // comes, HUD and alert are skipped, but the subscriber still gets the value or the error.
  auto weak = platform::weakSelf(&screen);
  return payments->requestTopupThroughTolvanPrepaidCard(cardNo, pin)
      .map([weak](const KWWebTopupResponseItem& item) {
        if (auto me = weak.lock()) {
          hudHideInView(*me->view());
          // The amount is used twice: once to choose the plural form, once to fill the
          // placeholder.
          const std::string text = formatPhrase(
              kwPluralPhraseOf(me.get(), "ky_label_redeem_success", item.numVorns), {item.numVorns});
          auto alert = KWAlertViewController::alertWithAttributedText(
              attributedStringForStringWithTags(text, KWTheme::fontOfSize(14)));
          // Without the picture the alert is still presented.
          if (auto image = platform::ui::ImageAssets::shared().named("topup_succeed_icon"))
            alert->setImageWithImage(image);
          alert->addOkButtonOnTap({});
          me->presentViewController(alert, true);
        }
        return rx::Unit();
      })
      .doError([weak](const platform::Error& error) {
        auto me = weak.lock();
        if (!me) return;
        hudHideInView(*me->view());
        auto alert = KWAlertViewController::alertWithErrorMessage(
            kwPhraseOf(me.get(), errorPhraseKeyForErrorCode(error.code())));
        alert->addOkButtonOnTap({});
        me->presentViewController(alert, true);
      });
}

}  // namespace tolvan
