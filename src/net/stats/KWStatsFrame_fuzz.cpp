// Feeds arbitrary server bytes to the statistics frame reader (in two pieces,
// cut where the first byte says) and every frame it cuts to the reply router.
// Nothing crashes; a reader that refused a frame holds nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/stats/KWStatsFrame.h"
#include "net/stats/KWStatsPacketRouter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  const size_t cut = size ? std::min<size_t>(data[0], size) : 0;
  tolvan::KWStatsFrameReader reader;
  std::vector<platform::Bytes> frames;
  auto status = reader.append(input.first(cut), frames);
  if (status == tolvan::KWStatsFrameReader::Status::Ok) status = reader.append(input.subspan(cut), frames);
  if (status == tolvan::KWStatsFrameReader::Status::TooLong && reader.buffered() != 0) std::abort();
  tolvan::KWStatsPacketRouter router;
  for (const auto& f : frames) {
    if (f.size() > tolvan::kKWStatsMaxFrameLength) std::abort();
    router.processDataFromTCPSocket(f);
  }
  return 0;
}
