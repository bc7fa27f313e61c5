/*
 * Sends each player report in two stages: wait for a connection, then write the request and wait
 * for the reply with its id. The client turns the socket into frames, the constructor passes those
 * on to the router, and the router hands each reply to the report that waits for it. Nothing is
 * connected or sent until somebody subscribes to a returned signal. The signals hold the client
 * and router weakly, so a pending report does not keep them alive and fails with the
 * closed-connection error if they are gone when it needs them.
 */
#include "net/stats/KWStatsManager.h"

#include "net/stats/KWStatsPacketRouter.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {

std::string KWStatsManager::statsAddressForCurrentEnv(bool useTestServer) {
  auto endpoint = platform::Configuration::current()->service(
      useTestServer ? platform::Environment::Test : platform::Environment::Live, "liveStatistics");
  return endpoint ? endpoint->hostPort() : std::string();
}

KWStatsManager::KWStatsManager(KWClientStream& stream, KWStatsContext context, bool useTestServer)
    : KWStatsManager(stream, std::move(context), statsAddressForCurrentEnv(useTestServer)) {}

KWStatsManager::KWStatsManager(KWClientStream& stream, KWStatsContext context, std::string address)
    : KWManager(stream, "KWStatsManager"),
      tcpClient_(std::make_shared<KWStatsTCPClient>(std::move(address), std::move(context))),
      router_(std::make_shared<KWStatsPacketRouter>()) {
  // The handler holds the router weakly, so the subscription does not extend the router's life.
  std::weak_ptr<KWStatsPacketRouter> router = router_;
  tcpClient_->didReceiveData().subscribe(lifetime_, [router](const platform::Bytes& frame) {
    if (auto r = router.lock()) r->processDataFromTCPSocket(frame);
  });
}

KWStatsManager::~KWStatsManager() = default;

rx::Signal<rx::Unit> KWStatsManager::requestConnect() {
  std::weak_ptr<KWStatsTCPClient> weak = tcpClient_;
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) {
    auto client = weak.lock();
    if (!client) {
      s.sendError(platform::Error(kKWStatsConnectionErrorDomain, kKWStatsConnectionClosed));
      return rx::Disposable();
    }
    if (client->address().empty()) {
      // Nothing would ever connect: fail instead of waiting forever.
      s.sendError(platform::Error(kKWStatsConnectionErrorDomain, kKWStatsNoServerAddress));
      return rx::Disposable();
    }
    if (client->status() == KWStatsTCPClient::Connected) {
      s.sendNext(rx::unit);
      s.sendCompleted();
      return rx::Disposable();
    }
    // A disconnect arrives as an ordinary value, so it is turned into an error to make the merged
    // wait fail. Whichever comes first, connection or loss, ends the wait through the outer
    // take(1).
    auto connected = client->didConnect().take(1);
    auto failed = client->didDisconnect().take(1).flattenMap(
        [](const platform::Error& e) { return rx::Signal<rx::Unit>::error(e); });
    // The wait ends with the subscriber. The connection fails by itself when
    // it does not open in time; the time-out here also ends a wait whose
    // attempt was dropped by a disconnect, which announces nothing.
    rx::Disposable wait = connected.merge(failed).take(1).timeout(kConnectTimeout).subscribe(s);
    // Called only after the wait is subscribed, so that no connect or disconnect event can be
    // missed. When an attempt is already under way this does nothing and the wait joins that
    // attempt.
    client->checkConnection();
    return wait;
  });
}

rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> KWStatsManager::report(
    std::function<KWStatsNetworkResult(KWStatsTCPClient&)> send) {
  using P = std::shared_ptr<KWStatsNetworkPacket>;
  std::weak_ptr<KWStatsTCPClient> client = tcpClient_;
  std::weak_ptr<KWStatsPacketRouter> router = router_;
  // `send` runs once the connection is up, so the packet's id and timestamp are taken then and not
  // when the report was requested. The id it returns is what the router matches replies against.
  // The reply time-out also starts here, apart from the time spent connecting.
  return requestConnect().flattenMap([client, router, send](const rx::Unit&) -> rx::Signal<P> {
    auto c = client.lock();
    auto r = router.lock();
    if (!c || !r)
      return rx::Signal<P>::error(platform::Error(kKWStatsConnectionErrorDomain, kKWStatsConnectionClosed));
    return r->didReceivePacketWithRequest(send(*c));
  });
}

rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> KWStatsManager::requestVideoPlayerStatusUpdate(
    uint32_t status, const std::string& videoURL) {
  return report(
      [status, videoURL](KWStatsTCPClient& c) { return c.requestVideoPlayerStatusUpdate(status, videoURL); });
}

rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> KWStatsManager::requestVideoPlayerError(
    const std::optional<std::string>& errorText, const std::string& videoURL) {
  return report(
      [errorText, videoURL](KWStatsTCPClient& c) { return c.requestVideoPlayerError(errorText, videoURL); });
}

rx::Signal<rx::Unit> KWStatsManager::recordVideoPlayerStatus(uint32_t status, const std::string& videoURL) {
  return requestVideoPlayerStatusUpdate(status, videoURL).map([](const auto&) { return rx::Unit(); });
}

rx::Signal<rx::Unit> KWStatsManager::recordVideoPlayerError(const std::optional<std::string>& errorText,
                                                            const std::string& videoURL) {
  return requestVideoPlayerError(errorText, videoURL).map([](const auto&) { return rx::Unit(); });
}

void KWStatsManager::scheduleForDisconnect() {
  tcpClient_->disconnect();
}

}  // namespace tolvan
