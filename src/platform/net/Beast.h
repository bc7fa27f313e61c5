#pragma once
// Boost.Beast's HTTP and WebSocket streams, plain and over TLS, on top of
// "platform/net/Asio.h". Only .cpp files (and the devserver's internal
// session templates) include this header.

#include "platform/net/Asio.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
