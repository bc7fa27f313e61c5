#pragma once
// The services the devserver offers out of the box. Each feature that needs a
// server side adds an install function here and calls it from
// installDefaultServices, keeping its routes as data (method, path, handler).

namespace devserver {

class DevServer;

// Built-in test services: "/echo" (any method; answers what it got as JSON),
// "/cookies/set" and "/cookies/echo", "/redirect", "/status/*", "/gzip",
// "/bytes/*", "/upload" (multipart), the WebSocket "/ws/echo", the raw TCP
// "tcp-echo" and UDP "udp-echo" services.
void installDefaultServices(DevServer& server);
void installEchoServices(DevServer& server);
// The publisher's web API frame (WebApiServices.cpp): "/webapi/...". The
// content CDN's configuration files and the update service are installed by
// ContentFiles::install.
void installWebApiServices(DevServer& server);
// The feedback form (FeedbackService.cpp): "/app/feedback".
void installFeedbackService(DevServer& server);
// The stream-quality collector (StreamQualityEvents.cpp): "/speedapi/v1/events".
void installStreamQualityEvents(DevServer& server);
// Also installed by default: the link-extraction service ("/extract",
// LinkPreviewExtractor) and the file server ("/fileserver/...", FileServer),
// scripted through DevServer::linkPreview() and DevServer::fileServer(), and
// the Forum V2 API ("/api/forum/forums/...", ForumV2Api::of(server)).

}  // namespace devserver
