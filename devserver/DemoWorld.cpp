#include "devserver/DemoWorld.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>

#include "devserver/BannerFiles.h"
#include "devserver/CommentService.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoAppLinkChat.h"
#include "devserver/DemoAvatarPictures.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoChatList.h"
#include "devserver/DemoClipComments.h"
#include "devserver/DemoForumProfiles.h"
#include "devserver/DemoForumV2MyThreads.h"
#include "devserver/DemoForumV2Replies.h"
#include "devserver/DemoLive.h"
#include "devserver/DemoPayWeb.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/DemoServerConfig.h"
#include "devserver/DemoStickers.h"
#include "devserver/DemoSystemChat.h"
#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "devserver/ForumApi.h"
#include "devserver/ForumV2Api.h"
#include "devserver/GameCatalog.h"
#include "devserver/LuckyDrawService.h"
#include "devserver/Messenger.h"
#include "devserver/PictureHost.h"
#include "devserver/ScriptBundleFiles.h"
#include "devserver/SignupService.h"
#include "devserver/UserQRCodes.h"
#include "platform/foundation/Clock.h"

namespace devserver {

bool DemoWorld::install(DevServer& server, const Options& options) {
  // The account `make run` logs in with; its name and password go to the
  // ports file, from which the app's overlay takes them.
  server.messenger().addAccount("demo", "demo-password", kDemoUID);
  // The demo account also signs in with its mobile number, +65 91234567.
  server.messenger().addMobileNumber(kDemoCallingCode, kDemoMobileNumber, "demo");
  // A second account to chat with: a client logged in as "demo2"
  // ("demo2-password") and the demo account write to each other.
  server.messenger().addAccount("demo2", "demo2-password", 10002);
  chat_.install(server.messenger());
  directory_.install(server.messenger());
  // Discussion members talk in the relay: it follows every change of them.
  directory_.setDiscussionMembersListener(
      [this](std::uint64_t id, const std::vector<std::uint64_t>& members) {
        chat_.setDiscussionMembers(id, {members.begin(), members.end()});
      });
  addDemoAccount(directory_);
  addDemoAvatars(directory_, server.fileServer());
  addDemoLegacyAvatars(directory_);
  // Aino links the news a person reads (the tests walk to the bridge page).
  (void)addDemoChat(chat_, server.fileServer(), kDemoChatNewsURL);
  addDemoBlacklist(chat_);
  // The rest of the chats tab: the discussions talk, more buddies write.
  addDemoChatList(chat_);
  // A buddy's message with one of the app's own links.
  addDemoAppLinkChat(chat_);
  // Dagny's animated sticker; its CDN, as every CDN picture's (the system
  // avatars'), comes in the messenger's live configuration file.
  addDemoStickerChat(chat_);
  publishDemoServerConfig(server);
  addDemoSystemChat(chat_, directory_);
  // The demo buddies answer what they are sent.
  addDemoBuddyAnswers(chat_, &server.fileServer());
  // The demo account's clans talk through the clan relay, history included.
  clans_.install(server.messenger(), &server);
  addDemoClans(clans_, &server.fileServer());
  // The tournament schedule answers a little late, so that the list's
  // loading rows show while it pages.
  server.faults().set("GET", "/api/games/*", Fault::delayed(std::chrono::milliseconds(700)));
  // The demo people's faces where the web services name their avatars.
  addDemoAvatarPictures(server);
  // The demo account's live channels, gifts, balances and broadcast channel.
  if (!addDemoLive(server, kDemoUID)) {
    std::cerr << "devserver: the live services are missing\n";
    return false;
  }
  // The demo forum: threads, topic, stickies, tags, favourites, follows and
  // drafts; the posts a forum page offers actions and replies on, with their faults.
  if (auto forumV2 = ForumV2Api::of(server)) {
    forumV2->addDemoForums(kDemoUID, kDemoBlacklistedUID);
    DemoForumV2Replies::addDemoPosts(*forumV2, kDemoUID);
  }
  // Forum profiles of the demo world, its forum follows, and a user who refuses strangers.
  addDemoForumProfiles(server, &directory_);
  // The demo's own Forum V2 lists (posted threads, favourites, followees,
  // drafts) and a posted thread whose delete the forum refuses.
  addDemoForumV2MyThreads(server, kDemoUID);
  addDemoForumV2MyThreadsFaults(server);
  if (auto forum = ForumApi::of(server)) {
    forum->addDemoForum(kDemoUID);
    // The demo forum's lists answer a little late, so the list's loading
    // view and the loading row of its next page show; a text search
    // answers later still, so a search typed while another loads shows
    // only its own threads.
    const std::string threads = "/api/v2/forums/" + std::to_string(ForumApi::kDemoForumID) + "/threads";
    Fault slowSearch = Fault::delayed(std::chrono::milliseconds(1500));
    slowSearch.queryContains = "keyword=";
    server.faults().set("GET", threads, slowSearch);
    server.faults().set("GET", threads, Fault::delayed(std::chrono::milliseconds(700)));
  }
  if (options.shortLuckyDrawCooldown)
    if (auto luckyDraw = LuckyDrawService::of(server)) luckyDraw->useShortCooldown();
  if (auto comments = CommentService::of(server)) {
    // Comments on the demo forum's first thread and the demo account's comment notifications.
    comments->addDemo(kDemoUID);
    // The comments of the bridge page's finals clip, under the clip's window.
    addDemoClipComments(*comments, kDemoUID);
    // A refused like, a refused delete and slow comment pages, to be seen by hand.
    comments->addDemoFaults(server, kDemoUID);
  }
  // The pay web service's demo cards, credited in the user directory.
  DemoPayWeb::install(server, directory_);
  // The banner files name their pictures by address: this server's own.
  // They run from the platform clock's now, as the app reads them (a test's
  // clock is the app's too).
  if (auto files = ContentFiles::of(server))
    BannerFiles::publish(*files, server.httpsBaseURL(), platform::clock().secondsSince1970());
  // A script bundle newer than the one the app ships (its version line
  // rewritten), which the app installs at its first activation and runs
  // after the next trip to the background.
  if (auto bundles = ScriptBundleFiles::of(server); bundles && options.scriptBundleDir) {
    std::ifstream shipped(*options.scriptBundleDir / "main.jsbundle", std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    if (!source.empty())
      bundles->publish("1.0.1", ScriptBundleFiles::withVersion(source, "1.0.1"));
    else
      std::cerr << "devserver: no shipped script bundle to publish a newer one from\n";
  }
  return true;
}

nlohmann::json DemoWorld::portsExtras(DevServer& server, const std::filesystem::path& folder) const {
  nlohmann::json ports = nlohmann::json::object();
  // The content CDN (configuration, banner, phrase and emoticon files).
  ports["cdn"] = ContentFiles::portsEntry(server);
  ports["devAccount"] = {{"account", "demo"}, {"password", "demo-password"}};
  // What the login kit stand-in answers in make run: an identity the
  // Facebook graph here knows. And the demo game, a caller of the app's
  // authorisation.
  ports["facebookTestIdentity"] = {
      {"token", "devserver-fb-new-identity"}, {"userID", "2001"}, {"expiresIn", 5184000}};
  ports["callerSchemes"] = {kDemoGameScheme};
  // The messenger's test key: the Facebook login's wrapping key and the
  // key client data files are signed with.
  ports["messengerPublicKey"] = server.messenger().publicKeyPEM();
  // The script bundles' signing key.
  if (auto bundles = ScriptBundleFiles::of(server)) ports["scriptBundlePublicKey"] = bundles->publicKeyPEM();
  // The sign-up service's key, which the app encrypts new passwords under.
  if (auto signup = SignupService::of(server)) ports["signUpKeyModulus"] = signup->keyModulusHex();
  // The QR card address the app must know the devserver's codes by (an
  // object entry: the overlay takes its host as it stands).
  ports["qrCard"] = {{"scheme", kQRCardScheme}, {"host", kQRCardHost}};
  // The demo photo library, which make run copies into an empty library of the app.
  const auto libraryFolder = folder / "photo-library";
  if (!writeDemoPhotoLibrary(libraryFolder)) std::cerr << "devserver: cannot write the demo photo library\n";
  // What the app's camera stand-in is pointed at once it looks: a
  // photograph of the library, as a camera sees a room, long enough for the
  // scanner's album button and "My QR Code" link; then demo2's QR card,
  // which the scanner reads.
  const auto scene = libraryFolder / "IMG_1001.jpg", card = libraryFolder / "QR_demo2.png";
  if (std::filesystem::exists(scene) && std::filesystem::exists(card))
    ports["camera"] = {{"imageFiles", {scene.string(), card.string()}}, {"secondsPerImage", 5}};
  // The newer forum's thread pages keep their regional web host, as a
  // person's app has it ("forumv2.<region>.tolvan.test", not this server's
  // loopback address): the page bridge answers the publisher's pages only,
  // and the sign-on cookie goes to the publisher's domain. Every region's
  // name reaches this server. (The app's overlay takes a host given here as
  // it stands, with no loopback port: a port in the address is a host no
  // sites registry entry matches, and the pages had no sign-on and no language.)
  ports["configuration"]["hosts"]["live"]["forumV2Web"] = {{"host", "forumv2.{region}.tolvan.test"}};
  for (const char* region : {"sg", "my", "tw", "vn", "in.th", "co.id", "ph"})
    ports["configuration"]["hostAliases"][std::string("forumv2.") + region + ".tolvan.test"] = {
        {"host", "127.0.0.1"}, {"port", server.port("https")}};
  // The demo PIN's QR code, for the redeem screen's scanner to read from the album.
  if (!writeDemoPinQRCodePNG(libraryFolder / "QR_topup_pin.png"))
    std::cerr << "devserver: cannot write the demo PIN's QR code\n";
  return ports;
}

}  // namespace devserver
