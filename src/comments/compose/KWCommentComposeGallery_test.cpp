// Pictures of the composers for eyes: the entry bar at rest and writing a
// reply with a mention, and the full-screen composer with a tag, a mention
// and a picture, in the light and the dark theme.
#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "comments/compose/KWCommentCreateViewController.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "comments/compose/KWCommentToggleButton.h"
#include "ui/GalleryTestSupport.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan::testing {
namespace {

class KWCommentComposeGalleryTest : public KWCommentComposeTest {};

TEST_F(KWCommentComposeGalleryTest, EntryBarAndComposer) {
  GalleryFonts fonts;
  // Written once before the loop, so the file is in place when the composer is made in either
  // theme.
  hub_->managerFile()->writeToUserDisk(KWCommentCreateViewController::kTutorialFile, platform::Bytes{});
  for (KWThemeType theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before any view is made, so that both the bars and the screen are built under the theme
    // they are pictured in.
    ui_->themes->setCurrentThemeType(theme);
    auto board = galleryBoard(200);
    auto rest = KWCommentEntryBar::create(hub_->screenContext());
    rest->updateWithCommentObjectID(kObject, 101, 0, nullptr, std::nullopt, 0);
    rest->commentButton()->setCommentAndReplyCount(1234);
    rest->setFrame({0, 0, 375, rest->requiredHeight()});
    board->addSubview(rest);
    auto writing = KWCommentEntryBar::create(hub_->screenContext());
    writing->updateWithCommentObjectID(kObject, 101, 0, nullptr, std::nullopt, 2);
    auto opts = std::make_shared<KWCommentCreateOpts>();
    opts->maxWordLimit = 300;
    // Opens the input first; the mention on the next line goes to the active view that belongs to
    // it.
    writing->toggleCommentInputWithOpts(opts);
    writing->commentEntryBarActiveView()->didAddUserTags({{21, "Aino"}});
    // The height is asked for after the mention is in, so the frame fits the bar as it is
    // pictured. The offset of 60 puts it below the resting bar.
    writing->setFrame({0, 60, 375, writing->requiredHeight()});
    board->addSubview(writing);
    writeGalleryPicture(*board, "comment_entry_bar");

    // A fresh options object, so the reply tag set here does not reach the entry bar, which holds
    // the earlier one.
    auto composerOpts = std::make_shared<KWCommentCreateOpts>();
    composerOpts->maxWordLimit = 300;
    composerOpts->replyTag = "Chidi";
    auto screen = KWViewController::make<KWCommentCreateViewController>(hub_->screenContext(), composerOpts);
    nav_->pushViewController(screen, false);
    // Lets the pushed screen come to rest before it is filled and pictured.
    settle();
    screen->didAddUserTags({{22, "Dagny"}});
    screen->setSelectedImage(KWImageOrAsset::withImage(picture()));
    // Takes the whole window, since the composer is a pushed screen and not a view on the board.
    writeGalleryPicture(*window_, "comment_create_screen");
    // Takes the screen off the stack again, so the dark pass starts from the same place as the
    // light one.
    nav_->popViewController(false);
    settle();
  }
}

}  // namespace
}  // namespace tolvan::testing
