#pragma once
// The app's HTTP JSON client. Its feature fills it in.

namespace tolvan {

class KWWebService {};

}  // namespace tolvan
