#pragma once
// Installs what the media screens ask of the layers above them: the QR code
// screen's photo album (the desktop album of KWPhotoAlbum). Its Facebook
// share is the sharing subsystem's; until that exists the screen's share
// reports a failure.

namespace tolvan {

class KWClientStream;

void installMediaScreenServices(KWClientStream& hub);

}  // namespace tolvan
