// devserver --ports-file FILE [--fixtures DIR] [--ca-file FILE] [--state-dir DIR] [--cache-dir DIR]
//           [--tls-host NAME]... [--short-luckydraw-cooldown]
//
// Starts the devserver on ephemeral loopback ports, writes a JSON object of
// service name -> port into the ports file (atomically, once every service
// listens), optionally copies its test CA certificate to --ca-file, and runs
// until SIGINT or SIGTERM. --state-dir names the folder of what outlives a
// run (the login-token key, so the app's saved login token still logs in
// after a restart). --cache-dir names the folder of the server's RSA keys and
// finished demo photographs, made once and kept there (default:
// devserver::defaultDevServerCacheDir()).
// --short-luckydraw-cooldown makes a lucky-draw spin's cooldown short
// (LuckyDrawService::kShortCooldownSeconds), so its count-down ends while one
// watches.
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/AnalyticsCollector.h"
#include "devserver/BannerFiles.h"
#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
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
#include "devserver/LiveApi.h"
#include "devserver/LuckyDrawService.h"
#include "devserver/Messenger.h"
#include "devserver/PictureHost.h"
#include "devserver/ScriptBundleFiles.h"
#include "devserver/SignupService.h"
#include "devserver/StatsServer.h"
#include "devserver/UserDirectory.h"
#include "devserver/UserQRCodes.h"
#include "platform/foundation/RunLoop.h"

namespace {

bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
  auto tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

int usage() {
  std::cerr << "usage: devserver --ports-file FILE [--fixtures DIR] [--ca-file FILE] [--state-dir DIR] "
               "[--cache-dir DIR] [--tls-host NAME]... [--short-luckydraw-cooldown]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path portsFile;
  std::filesystem::path caFile;
  devserver::Options options;
  bool shortLuckyDrawCooldown = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--ports-file") {
      portsFile = value();
    } else if (arg == "--fixtures") {
      options.fixturesDir = value();
    } else if (arg == "--ca-file") {
      caFile = value();
    } else if (arg == "--state-dir") {
      options.stateDir = value();
    } else if (arg == "--cache-dir") {
      options.cacheDir = value();
    } else if (arg == "--tls-host") {
      options.tlsHostNames.push_back(value());
    } else if (arg == "--short-luckydraw-cooldown") {
      shortLuckyDrawCooldown = true;
    } else {
      return usage();
    }
  }
  if (portsFile.empty()) return usage();
  // The demo photographs are kept beside the keys (they are made once per
  // process, before any server exists): set while this is the only thread.
  if (!options.cacheDir.empty()) ::setenv("TOLVAN_DEVSERVER_CACHE_DIR", options.cacheDir.c_str(), 1);

  // Block the signals before any thread starts, then wait for them here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The analytics records the app sends, as the collector accepts them.
  devserver::setAnalyticsCollectorLog(
      [](const std::string& line) { std::fprintf(stderr, "devserver: %s\n", line.c_str()); });
  try {
    devserver::DevServer server(options);
    auto statistics = devserver::StatsServer::install(server);
    // The account `make run` logs in with; its name and password go to the
    // ports file, from which the app's overlay takes them.
    server.messenger().addAccount("demo", "demo-password", 10001);
    // The demo account also signs in with its mobile number, +65 91234567.
    server.messenger().addMobileNumber(devserver::kDemoCallingCode, devserver::kDemoMobileNumber, "demo");
    // A second account to chat with: a client logged in as "demo2"
    // ("demo2-password") and the demo account write to each other.
    server.messenger().addAccount("demo2", "demo2-password", 10002);
    devserver::ChatRelay chat;
    chat.install(server.messenger());
    devserver::UserDirectory directory;
    directory.install(server.messenger());
    // Discussion members talk in the relay: it follows every change of them.
    directory.setDiscussionMembersListener(
        [&chat](std::uint64_t id, const std::vector<std::uint64_t>& members) {
          chat.setDiscussionMembers(id, {members.begin(), members.end()});
        });
    devserver::addDemoAccount(directory);
    devserver::addDemoAvatars(directory, server.fileServer());
    devserver::addDemoLegacyAvatars(directory);
    (void)devserver::addDemoChat(chat, server.fileServer());
    devserver::addDemoBlacklist(chat);
    // The rest of the chats tab: the discussions talk, more buddies write.
    devserver::addDemoChatList(chat);
    // A buddy's message with one of the app's own links.
    devserver::addDemoAppLinkChat(chat);
    // Dagny's animated sticker; its CDN, as every CDN picture's (the system
    // avatars'), comes in the messenger's live configuration file.
    devserver::addDemoStickerChat(chat);
    devserver::publishDemoServerConfig(server);
    devserver::addDemoSystemChat(chat, directory);
    // The demo buddies answer what they are sent; their answers wait on the
    // main run loop, which runs on a thread of its own here.
    devserver::addDemoBuddyAnswers(chat, &server.fileServer());
    struct LoopThread {
      std::thread thread{[] { platform::RunLoop::main().run(); }};
      ~LoopThread() {
        platform::RunLoop::main().stop();
        thread.join();
      }
    } answers;
    // The demo account's clans talk through the clan relay, history included.
    devserver::ClanRelay clans;
    clans.install(server.messenger(), &server);
    devserver::addDemoClans(clans, &server.fileServer());
    // The tournament schedule answers a little late, so that the list's
    // loading rows show while it pages.
    server.faults().set("GET", "/api/games/*", devserver::Fault::delayed(std::chrono::milliseconds(700)));
    server.start();
    // The demo people's faces where the web services name their avatars.
    devserver::addDemoAvatarPictures(server);
    // The built-in services exist once the server started: only then can
    // the demo account's live channels, gifts, balances and broadcast channel go in.
    if (!devserver::addDemoLive(server, devserver::kDemoUID)) {
      std::cerr << "devserver: the live services are missing\n";
      return 1;
    }
    // The demo forum: threads, topic, stickies, tags, favourites, follows and drafts.
    if (auto forumV2 = devserver::ForumV2Api::of(server))
      forumV2->addDemoForums(devserver::kDemoUID, devserver::kDemoBlacklistedUID);
    // The posts a forum page offers actions and replies on, with their faults.
    if (auto forumV2 = devserver::ForumV2Api::of(server))
      devserver::DemoForumV2Replies::addDemoPosts(*forumV2, devserver::kDemoUID);
    // Forum profiles of the demo world, its forum follows, and a user who refuses strangers.
    devserver::addDemoForumProfiles(server, &directory);
    // The demo's own Forum V2 lists (posted threads, favourites, followees,
    // drafts) and a posted thread whose delete the forum refuses.
    devserver::addDemoForumV2MyThreads(server, devserver::kDemoUID);
    devserver::addDemoForumV2MyThreadsFaults(server);
    if (auto forum = devserver::ForumApi::of(server)) {
      forum->addDemoForum(devserver::kDemoUID);
      // The demo forum's lists answer a little late, so the list's loading
      // view and the loading row of its next page show; a text search
      // answers later still, so a search typed while another loads shows
      // only its own threads.
      const std::string threads =
          "/api/v2/forums/" + std::to_string(devserver::ForumApi::kDemoForumID) + "/threads";
      devserver::Fault slowSearch = devserver::Fault::delayed(std::chrono::milliseconds(1500));
      slowSearch.queryContains = "keyword=";
      server.faults().set("GET", threads, slowSearch);
      server.faults().set("GET", threads, devserver::Fault::delayed(std::chrono::milliseconds(700)));
    }
    if (shortLuckyDrawCooldown)
      if (auto luckyDraw = devserver::LuckyDrawService::of(server)) luckyDraw->useShortCooldown();
    // Comments on the demo forum's first thread and the demo account's comment notifications.
    if (auto comments = devserver::CommentService::of(server)) comments->addDemo(devserver::kDemoUID);
    // The comments of the bridge page's finals clip, under the clip's window.
    if (auto comments = devserver::CommentService::of(server))
      devserver::addDemoClipComments(*comments, devserver::kDemoUID);
    // A refused like, a refused delete and slow comment pages, to be seen by hand.
    if (auto comments = devserver::CommentService::of(server))
      comments->addDemoFaults(server, devserver::kDemoUID);
    // The pay web service's demo cards, credited in the user directory.
    devserver::DemoPayWeb::install(server, directory);
    if (!caFile.empty() && !writeAtomically(caFile, server.certificates().caCertificatePem)) {
      std::cerr << "devserver: cannot write " << caFile << "\n";
      return 1;
    }
    // The banner files name their pictures by address: this server's own.
    if (auto files = devserver::ContentFiles::of(server))
      devserver::BannerFiles::publish(*files, server.httpsBaseURL());
    nlohmann::json ports = server.portsJson();
    // The content CDN (configuration, banner, phrase and emoticon files).
    ports["cdn"] = devserver::ContentFiles::portsEntry(server);
    ports["devAccount"] = {{"account", "demo"}, {"password", "demo-password"}};
    // What the login kit stand-in answers in make run: an identity the
    // Facebook graph here knows. And the demo game, a caller of the app's
    // authorisation.
    ports["facebookTestIdentity"] = {
        {"token", "devserver-fb-new-identity"}, {"userID", "2001"}, {"expiresIn", 5184000}};
    ports["callerSchemes"] = {devserver::kDemoGameScheme};
    // The messenger's test key: the Facebook login's wrapping key and the
    // key client data files are signed with.
    ports["messengerPublicKey"] = server.messenger().publicKeyPEM();
    // The script bundles' signing key, and a bundle newer than the one the
    // app ships (its version line rewritten), which the app installs at its
    // first activation and runs after the next trip to the background.
    if (auto bundles = devserver::ScriptBundleFiles::of(server)) {
      ports["scriptBundlePublicKey"] = bundles->publicKeyPEM();
      std::ifstream shipped(std::string(TOLVAN_SCRIPT_BUNDLE_DIR) + "/main.jsbundle", std::ios::binary);
      const std::string source((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
      if (!source.empty())
        bundles->publish("1.0.1", devserver::ScriptBundleFiles::withVersion(source, "1.0.1"));
      else
        std::cerr << "devserver: no shipped script bundle to publish a newer one from\n";
    }
    // The sign-up service's key, which the app encrypts new passwords under.
    if (auto signup = devserver::SignupService::of(server))
      ports["signUpKeyModulus"] = signup->keyModulusHex();
    // The QR card address the app must know the devserver's codes by (an
    // object entry: the overlay takes its host as it stands).
    ports["qrCard"] = {{"scheme", devserver::kQRCardScheme}, {"host", devserver::kQRCardHost}};
    // The demo photo library, which make run copies into an empty library of the app.
    const auto libraryFolder = std::filesystem::path(portsFile).parent_path() / "photo-library";
    if (!devserver::writeDemoPhotoLibrary(libraryFolder))
      std::cerr << "devserver: cannot write the demo photo library\n";
    // What the app's camera stand-in sees: a photograph of the library, as a
    // camera sees a room. It holds no code, so the scanner stays open with
    // its "My QR Code" link in reach; demo2's code is read from the album.
    if (const auto scene = libraryFolder / "IMG_1001.jpg"; std::filesystem::exists(scene))
      ports["camera"] = {{"imageFile", scene.string()}};
    // The demo PIN's QR code, for the redeem screen's scanner to read from the album.
    if (!devserver::writeDemoPinQRCodePNG(libraryFolder / "QR_topup_pin.png"))
      std::cerr << "devserver: cannot write the demo PIN's QR code\n";
    if (!writeAtomically(portsFile, ports.dump(2) + "\n")) {
      std::cerr << "devserver: cannot write " << portsFile << "\n";
      return 1;
    }
    std::cerr << "devserver: listening " << server.portsJson().dump() << "\n";
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "devserver: stopping\n";
    server.stop();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
