// ELF32 little-endian reader (see cElf32.h).
#include "dodevurer/toolchain32/cElf32.h"

#include "dodevurer/toolchain32/cDevices32.h"
#include "platform/Paths.h"

namespace ts::tc32 {

namespace {

struct Reader {
  const std::string& b;
  bool ok = true;
  uint32_t u32(size_t at) {
    if (at + 4 > b.size() || at + 4 < at) {
      ok = false;
      return 0;
    }
    auto c = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return c(0) | (c(1) << 8) | (c(2) << 16) | (c(3) << 24);
  }
  uint16_t u16(size_t at) {
    if (at + 2 > b.size()) {
      ok = false;
      return 0;
    }
    auto c = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<uint16_t>(c(0) | (c(1) << 8));
  }
};

struct Segment {
  uint32_t type, vaddr, paddr, memsz;
};

}  // namespace

std::optional<TElfFile> ParseElf32(const std::string& bytes, std::string& error) {
  if (bytes.size() < 52 || bytes.compare(0, 4,
                                         "\x7f"
                                         "ELF") != 0) {
    error = "not an ELF file";
    return std::nullopt;
  }
  if (bytes[4] != 1 || bytes[5] != 1) {
    error = "not a little-endian 32-bit ELF file";
    return std::nullopt;
  }
  Reader r{bytes};
  TElfFile elf;
  elf.entry = r.u32(24);
  const uint32_t phoff = r.u32(28), shoff = r.u32(32);
  const uint16_t phentsize = r.u16(42), phnum = r.u16(44), shentsize = r.u16(46), shnum = r.u16(48),
                 shstrndx = r.u16(50);
  if ((phnum && phentsize < 32) || (shnum && shentsize < 40) || (shnum && shstrndx >= shnum)) {
    error = "damaged ELF headers";
    return std::nullopt;
  }
  std::vector<Segment> segments;
  for (uint32_t i = 0; i < phnum; ++i) {
    size_t at = static_cast<size_t>(phoff) + static_cast<size_t>(i) * phentsize;
    segments.push_back({r.u32(at), r.u32(at + 8), r.u32(at + 12), r.u32(at + 20)});
  }
  uint32_t strOffset = 0, strSize = 0;
  if (shnum) {
    size_t at = static_cast<size_t>(shoff) + static_cast<size_t>(shstrndx) * shentsize;
    strOffset = r.u32(at + 16);
    strSize = r.u32(at + 20);
    if (static_cast<uint64_t>(strOffset) + strSize > bytes.size()) r.ok = false;
  }
  for (uint32_t i = 0; i < shnum && r.ok; ++i) {
    size_t at = static_cast<size_t>(shoff) + static_cast<size_t>(i) * shentsize;
    TElfSection s;
    uint32_t nameAt = r.u32(at);
    s.type = r.u32(at + 4);
    s.flags = r.u32(at + 8);
    s.address = r.u32(at + 12);
    s.size = r.u32(at + 20);
    if (nameAt < strSize) {
      size_t from = strOffset + nameAt;
      size_t end = bytes.find('\0', from);
      if (end == std::string::npos || end > static_cast<size_t>(strOffset) + strSize)
        end = strOffset + strSize;
      s.name = bytes.substr(from, end - from);
    }
    s.loadAddress = s.address;
    if (s.Allocated()) {
      for (const auto& seg : segments) {
        const uint32_t kLoad = 1;
        if (seg.type != kLoad) continue;
        if (s.address >= seg.vaddr &&
            static_cast<uint64_t>(s.address) + s.size <= static_cast<uint64_t>(seg.vaddr) + seg.memsz) {
          s.loadAddress = seg.paddr + (s.address - seg.vaddr);
          break;
        }
      }
    }
    if (i > 0) elf.sections.push_back(std::move(s));  // section 0 is the null section
  }
  if (!r.ok) {
    error = "damaged ELF file (headers outside the file)";
    return std::nullopt;
  }
  return elf;
}

std::optional<TElfFile> ReadElf32(const std::string& path, std::string& error) {
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return ParseElf32(bytes, error);
}

TMemoryUse MemoryUse(const TElfFile& elf) {
  TMemoryUse use;
  for (const auto& s : elf.sections) {
    if (!s.Allocated() || s.size == 0) continue;
    uint32_t lma = PhysicalAddress(s.loadAddress);
    if (s.type != TElfSection::kNoBits && (InProgramFlash(lma) || InBootFlash(lma))) {
      use.program += s.size;
      if (s.name == ".bev_excpt") use.bootException += s.size;
    }
    // Run addresses in KSEG0 or KSEG1 RAM (sections at 0 are no memory: debug information).
    if (s.address >= 0x80000000u && InRam(s.address)) use.data += s.size;
  }
  return use;
}

}  // namespace ts::tc32
