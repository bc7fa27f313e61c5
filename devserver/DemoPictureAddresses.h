#pragma once
// The demo world's forum pictures are drawn by this server under "/thumb/",
// but the demo data names them on the forum's picture host, which no test or
// `make run` reaches: an answer that carries them names the host the request
// came to instead.

#include <string>

namespace devserver {

struct HttpRequest;

inline constexpr const char* kDemoForumPicturesPrefix = "https://forum-pictures.tolvan.test/thumb/";

// `body` with each demo forum picture address on the request's own host;
// unchanged when the request named no host.
std::string withDemoPicturesOnRequestHost(std::string body, const HttpRequest& request);

}  // namespace devserver
