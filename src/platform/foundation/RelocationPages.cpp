#include "platform/foundation/RelocationPages.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

struct Walk {
  uintptr_t page;
  std::vector<MemoryRange> released;
};

int releaseOne(dl_phdr_info* info, size_t, void* data) {
  auto& walk = *static_cast<Walk*>(data);
  const ElfW(Phdr)* dynamic = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_DYNAMIC) dynamic = &info->dlpi_phdr[i];
  if (!dynamic) return 0;
  uintptr_t table = 0;
  size_t size = 0;
  for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + dynamic->p_vaddr); d->d_tag != DT_NULL;
       ++d) {
    if (d->d_tag == DT_RELA) table = d->d_un.d_ptr;
    if (d->d_tag == DT_RELASZ) size = d->d_un.d_val;
  }
  if (!table || !size) return 0;
  // The loader may have turned the entry into an address already (it does
  // where the dynamic section is writable); otherwise it is an offset.
  if (table < info->dlpi_addr) table += info->dlpi_addr;
  // Only a table wholly inside a segment without write access: its pages are
  // the file's, untouched.
  bool readOnly = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& p = info->dlpi_phdr[i];
    const uintptr_t from = info->dlpi_addr + p.p_vaddr;
    if (p.p_type == PT_LOAD && table >= from && table + size <= from + p.p_filesz)
      readOnly = !(p.p_flags & PF_W);
  }
  if (!readOnly) return 0;
  const uintptr_t first = (table + walk.page - 1) & ~(walk.page - 1);
  const uintptr_t end = (table + size) & ~(walk.page - 1);
  if (end <= first) return 0;
  if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0)
    walk.released.push_back({first, end - first});
  return 0;
}

}  // namespace

std::vector<MemoryRange> releaseRelocationTablePages() {
  Walk walk{static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)), {}};
  dl_iterate_phdr(&releaseOne, &walk);
  return walk.released;
}

}  // namespace platform
