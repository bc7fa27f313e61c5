#!/usr/bin/env python3
"""Where a running process's resident pages lie, file by file and, for the
files named, ELF section by section.

  scripts/resident-pages.py PID [FILE_SUBSTRING ...] [--symbols N]

Reads /proc/PID/maps and /proc/PID/pagemap (a page's present bit; no page
frame numbers are needed, so no privilege beyond reading the process). For
each mapped file: its resident KB. For every mapped file whose path contains
one of the substrings (the executable, a framework): the resident KB of each
of its sections (.text, .rodata, .data.rel.ro, .rela.dyn ...), and with
--symbols N the N largest resident symbols of its text and data, which name
what start-up touched (a table filled at start, a static initialiser, code
only a later screen needs). Resident pages of a file are those mapped into
this process: the kernel maps in the neighbours of each page touched while
they are in the page cache, so a section's figure includes those.
"""
import bisect
import collections
import os
import re
import struct
import subprocess
import sys

PAGE = os.sysconf("SC_PAGE_SIZE")


def mappings(pid):
    rows = []
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(maxsplit=5)
            lo, hi = (int(x, 16) for x in parts[0].split("-"))
            offset = int(parts[2], 16)
            name = parts[5].strip() if len(parts) > 5 else "[anon]"
            rows.append((lo, hi, parts[1], offset, name))
    return rows


def present_pages(pid, lo, hi):
    """The page-aligned addresses of [lo, hi) that are resident."""
    out = []
    with open(f"/proc/{pid}/pagemap", "rb") as f:
        f.seek(lo // PAGE * 8)
        data = f.read((hi - lo) // PAGE * 8)
    for i in range(len(data) // 8):
        (entry,) = struct.unpack_from("<Q", data, i * 8)
        if entry & (1 << 63):
            out.append(lo + i * PAGE)
    return out


def sections(path):
    """(file offset, size, name) of each allocated section with file bytes."""
    text = subprocess.run(["readelf", "-SW", path], capture_output=True, text=True).stdout
    out = []
    for m in re.finditer(r"\]\s+(\S+)\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+\S+\s+(\S*A\S*)", text):
        name, kind, addr, off, size = m.group(1), m.group(2), int(m.group(3), 16), int(m.group(4), 16), int(m.group(5), 16)
        if kind != "NOBITS" and size:
            out.append((off, size, name, addr))
    return sorted(out)


def symbols(path):
    """(file offset, size, name) of the defined text and data symbols."""
    secs = sections(path)
    text = subprocess.run(["nm", "-S", "--defined-only", "-C", path], capture_output=True, text=True).stdout
    out = []
    for line in text.splitlines():
        parts = line.split(maxsplit=3)
        if len(parts) < 4 or parts[2].lower() not in "tdrbv":
            continue
        addr, size = int(parts[0], 16), int(parts[1], 16)
        for off, ssize, _, saddr in secs:
            if saddr <= addr < saddr + ssize:
                out.append((addr - saddr + off, size, parts[3]))
                break
    return sorted(out)


def main():
    args = sys.argv[1:]
    nsym = 0
    if "--symbols" in args:
        i = args.index("--symbols")
        nsym = int(args[i + 1])
        del args[i : i + 2]
    pid, wanted = args[0], args[1:]
    per_file = collections.Counter()
    resident_offsets = collections.defaultdict(set)
    for lo, hi, perms, offset, name in mappings(pid):
        pages = present_pages(pid, lo, hi)
        per_file[name] += len(pages) * PAGE
        if name.startswith("/"):
            for p in pages:
                resident_offsets[name].add(p - lo + offset)
    total = sum(per_file.values())
    print(f"resident: {total / 2**20:.1f} MB")
    for name, size in per_file.most_common(25):
        print(f"  {size / 2**20:7.2f} MB  {name}")
    for name in sorted(resident_offsets):
        if not any(w in name for w in wanted):
            continue
        pages = sorted(resident_offsets[name])
        print(f"\n{name}: {len(pages) * PAGE / 2**20:.2f} MB resident")
        secs = sections(name)
        starts = [s[0] for s in secs]
        by_section = collections.Counter()
        for p in pages:
            # A page counts to each section it overlaps, by the bytes it holds.
            i = max(bisect.bisect_right(starts, p) - 1, 0)
            while i < len(secs) and secs[i][0] < p + PAGE:
                off, size, sname, _ = secs[i]
                overlap = min(p + PAGE, off + size) - max(p, off)
                if overlap > 0:
                    by_section[sname] += overlap
                i += 1
        for sname, size in by_section.most_common():
            whole = next(s[1] for s in secs if s[2] == sname)
            print(f"  {size / 1024:9.0f} KB of {whole / 1024:9.0f} KB  {sname}")
        if nsym:
            page_set = set(pages)
            hits = collections.Counter()
            for off, size, sname in symbols(name):
                first, last = off // PAGE * PAGE, (off + max(size, 1) - 1) // PAGE * PAGE
                if any(q in page_set for q in range(first, last + PAGE, PAGE)):
                    hits[sname] += size
            print(f"  largest resident symbols:")
            for sname, size in hits.most_common(nsym):
                print(f"    {size / 1024:8.1f} KB  {sname[:150]}")


if __name__ == "__main__":
    main()
