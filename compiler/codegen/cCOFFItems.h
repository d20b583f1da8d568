#pragma once
// The records of the chip maker's COFF debug files, for the PIC18 layout (magic 0x1240: 20-byte
// symbol entries with a 32-bit type, 16-byte line entries, an 18-byte optional header) and the
// 16-bit layout (magic 0x1236: 18-byte entries with a 16-bit type, 8-byte line entries, a
// 28-byte optional header). Each record writes itself field by field, little-endian, into a
// byte buffer: nothing is ever dumped from a struct, so no padding or host byte order can leak
// into a file.
//
// Design choice: one set of record classes serves both layouts; Write takes the layout, and the
// few records that differ (file, optional and line headers, symbols, the source-file entry)
// switch on it. The two writers then differ only in how they read the ".idf" text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace cv {

enum class TCOFFLayout : uint8_t { PIC18, PIC16Bit };

// Little-endian byte output.
class TCOFFBytes {
 public:
  std::vector<uint8_t> bytes;
  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Zero(size_t n) { bytes.insert(bytes.end(), n, 0); }
  // Pads the output with zero bytes up to size n from the given start.
  void PadTo(size_t start, size_t n) {
    if (bytes.size() < start + n) Zero(start + n - bytes.size());
  }
};

// Little-endian byte input; reading past the end gives zero bytes.
class TCOFFReadBytes {
 public:
  TCOFFReadBytes(const std::vector<uint8_t>& data, size_t at) : data_(data), at_(at) {}
  uint32_t U8() { return at_ < data_.size() ? data_[at_++] : (++at_, 0u); }
  uint32_t U16() {
    const uint32_t lo = U8();
    return lo | U8() << 8;
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | U16() << 16;
  }
  void Skip(size_t n) { at_ += n; }
  size_t Position() const { return at_; }

 private:
  const std::vector<uint8_t>& data_;
  size_t at_;
};

// The 8 name bytes: a name of at most 7 characters inline, zero-padded; a longer one as four
// zero bytes and its string-table offset.
struct TCOFFName {
  std::string text;  // the inline name (empty when in the string table)
  uint32_t offset = 0;
  void Write(TCOFFBytes& out) const;
};

struct TFileHeader {
  uint16_t magic = 0;
  uint16_t sectionCount = 0;
  uint32_t timeStamp = 0;
  uint32_t symbolTableOffset = 0;
  uint32_t symbolCount = 0;
  uint16_t optionalHeaderSize = 0;
  uint16_t flags = 0;
  void Write(TCOFFBytes& out) const;
};

struct TOpHeader {
  uint16_t magic = 0;
  uint32_t versionStamp = 0;
  uint32_t processorId = 0;
  uint32_t romWidth = 8;
  uint32_t ramWidth = 8;
  // PIC18: 18 bytes with the processor id and widths; 16-bit: 28 bytes, magic, a 16-bit
  // version stamp and six reserved words.
  void Write(TCOFFBytes& out, TCOFFLayout layout) const;
};

struct TSectionHeader {
  std::string nameText;  // the full name
  TCOFFName name;
  uint32_t physicalAddress = 0;
  uint32_t virtualAddress = 0;
  uint32_t size = 0;
  uint32_t rawOffset = 0;
  uint32_t relocationOffset = 0;
  uint32_t lineOffset = 0;
  uint16_t relocationCount = 0;
  uint16_t lineCount = 0;
  uint32_t flags = 0;
  void Write(TCOFFBytes& out) const;
};

struct TLineNumber {
  uint32_t sourceIndex = 0;  // PIC18: the ".file" symbol (the module number until resolved)
  uint32_t line = 0;
  uint32_t address = 0;
  uint16_t flags = 0;
  uint32_t functionIndex = 0;  // PIC18: the function symbol (the function number until resolved)
  // 16-bit: the first word is the function's symbol index for a line number 0, else the
  // address; only the low 16 bits of the line are written.
  void Write(TCOFFBytes& out, TCOFFLayout layout) const;
};

// The base of every symbol-table item.
class TCOFFSym : public plat::TObject {
 public:
  virtual void Read(TCOFFReadBytes&, TCOFFLayout) {}
  virtual void Write(TCOFFBytes&, TCOFFLayout) const {}
  virtual void Dump(std::vector<std::string>&, TCOFFLayout) const {}
};

class TSymEntry : public TCOFFSym {
 public:
  std::string nameText;
  TCOFFName name;
  uint32_t value = 0;
  int16_t section = 0;
  uint32_t type = 0;
  uint8_t storageClass = 0;
  uint8_t auxCount = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxSourceFile : public TCOFFSym {
 public:
  std::string path;
  uint32_t offset = 0;
  uint32_t incline = 0;
  uint8_t flags = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxStruct : public TCOFFSym {
 public:
  uint16_t size = 0;
  uint32_t endIndex = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxVar : public TCOFFSym {
 public:
  uint32_t tagIndex = 0;
  uint16_t size = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxStructEnd : public TAuxVar {
 public:
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxFunc : public TCOFFSym {
 public:
  uint32_t tagIndex = 0;
  uint32_t size = 0;
  uint32_t lineOffset = 0;
  uint32_t endIndex = 0;
  uint16_t activeSection = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxArray : public TCOFFSym {
 public:
  uint32_t tagIndex = 0;
  uint16_t line = 0;
  uint16_t size = 0;
  uint16_t dimensions[4] = {0, 0, 0, 0};
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxEnd : public TCOFFSym {
 public:
  uint16_t line = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxBegin : public TCOFFSym {
 public:
  uint16_t line = 0;
  uint32_t endIndex = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

class TAuxBitField : public TCOFFSym {
 public:
  uint16_t size = 0;
  void Read(TCOFFReadBytes& in, TCOFFLayout layout) override;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const override;
  void Dump(std::vector<std::string>& lines, TCOFFLayout layout) const override;
};

// Sizes of the layouts.
constexpr size_t COFFSymbolSize(TCOFFLayout l) {
  return l == TCOFFLayout::PIC18 ? 20 : 18;
}
constexpr size_t COFFLineSize(TCOFFLayout l) {
  return l == TCOFFLayout::PIC18 ? 16 : 8;
}
constexpr size_t COFFHeadersSize(TCOFFLayout l) {
  return l == TCOFFLayout::PIC18 ? 38 : 48;
}

}  // namespace cv
