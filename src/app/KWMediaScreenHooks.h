#pragma once
// Installs what the media screens ask of the layers above them: the QR code
// screen's photo album (the saved-photos album of platform/photos) and its
// Facebook share (the sharing subsystem's Facebook share of a QR code link).

namespace tolvan {

class KWClientStream;

void installMediaScreenServices(KWClientStream& hub);

}  // namespace tolvan
