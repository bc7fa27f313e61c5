/*
 * Decides what a scanned text leads to, ending either in a prompt on the scanner or in a screen
 * opened by the manager. The text passes the empty check, the caller's block, decoding into an
 * item and the type filter, in that order. The returned subscription is empty when the text was
 * refused on the way.
 */
#include "media/screens/KWQRCodeScanHandling.h"

#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

platform::Subscription KWQRCodeScanHandling::didDetectValidQRCode(
    const std::string& text, KWQRCodeScannerViewController& scanner,
    const std::shared_ptr<KWQRCodeManager>& manager, const std::optional<std::set<int64_t>>& enabledCodeTypes,
    const std::function<void(const std::string&)>& detectBlock) {
  if (text.empty()) {
    scanner.promptMessage(kwPhraseOf(&scanner, "ky_qr_code_invalid"));
    return {};
  }
  // Runs before decoding, so the block also sees texts that end in the unknown-code prompt.
  if (detectBlock) detectBlock(text);
  auto item = manager ? manager->qrcodeItemFromQRCodeMessage(text) : nullptr;
  const int64_t type = item ? item->type() : 0;
  // With a set holding only kTypeGroup, a user's code counts 0 and is refused; without a set the
  // type check below decides alone.
  const bool enabled = !enabledCodeTypes || enabledCodeTypes->count(type) != 0;
  // A user's code opens the profile and a group's its chat where the
  // manager can open one (else its failure prompts below); login and web
  // codes are never taken from a scan.
  if (!enabled || (type != KWQRCodeItem::kTypeUser && type != KWQRCodeItem::kTypeGroup)) {
    scanner.promptMessage(kwPhraseOf(&scanner, "ky_qr_code_unknown"));
    return {};
  }
  auto weakScanner = platform::weakSelf(&scanner);
  return manager->navigateWithItem(item).subscribe(
      [weakScanner](const rx::Unit&) {
        auto s = weakScanner.lock();
        auto* nav = s ? s->navigationController() : nullptr;
        if (!nav) return;
        auto kept = nav->viewControllers();
        // The stack is read after the new screen was opened and only the scanner is taken out, so
        // the screens below and above it stay.
        std::erase(kept, s);
        nav->setViewControllers(kept, false);
      },
      [weakScanner](const platform::Error&) {
        if (auto s = weakScanner.lock()) s->promptMessage(kwPhraseOf(s.get(), "ky_qr_code_unknown"));
      });
}

}  // namespace tolvan
