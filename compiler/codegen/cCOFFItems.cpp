// Field-by-field writing, reading and dumping of the COFF records in both layouts. Every byte a
// record does not name is written as zero, so each item fills exactly its size.
#include "compiler/codegen/cCOFFItems.h"

#include <cstdio>

namespace cv {

namespace {

std::string Hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

std::string Dec(int64_t v) {
  return std::to_string(v);
}

// Reads 8 name bytes: four zero bytes and an offset, or the inline text.
void ReadName(TCOFFReadBytes& in, std::string& text, TCOFFName& name) {
  uint8_t raw[8];
  for (uint8_t& b : raw) b = static_cast<uint8_t>(in.U8());
  name = TCOFFName{};
  text.clear();
  if (raw[0] == 0 && raw[1] == 0 && raw[2] == 0 && raw[3] == 0) {
    name.offset = raw[4] | raw[5] << 8 | raw[6] << 16 | static_cast<uint32_t>(raw[7]) << 24;
    return;
  }
  for (uint8_t b : raw) {
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  name.text = text;
}

// The item's bytes start here and are padded to the layout's entry size when it is done.
struct TEntry {
  TCOFFBytes& out;
  size_t start;
  size_t size;
  TEntry(TCOFFBytes& o, TCOFFLayout l) : out(o), start(o.bytes.size()), size(COFFSymbolSize(l)) {}
  ~TEntry() { out.PadTo(start, size); }
};

}  // namespace

void TCOFFName::Write(TCOFFBytes& out) const {
  if (text.empty()) {
    out.U32(0);
    out.U32(offset);
    return;
  }
  for (size_t i = 0; i < 8; ++i) out.U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void TFileHeader::Write(TCOFFBytes& out) const {
  out.U16(magic);
  out.U16(sectionCount);
  out.U32(timeStamp);
  out.U32(symbolTableOffset);
  out.U32(symbolCount);
  out.U16(optionalHeaderSize);
  out.U16(flags);
}

void TOpHeader::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  out.U16(magic);
  if (layout == TCOFFLayout::PIC18) {
    out.U32(versionStamp);
    out.U32(processorId);
    out.U32(romWidth);
    out.U32(ramWidth);
    return;
  }
  out.U16(versionStamp);
  out.Zero(24);
}

void TSectionHeader::Write(TCOFFBytes& out) const {
  name.Write(out);
  out.U32(physicalAddress);
  out.U32(virtualAddress);
  out.U32(size);
  out.U32(rawOffset);
  out.U32(relocationOffset);
  out.U32(lineOffset);
  out.U16(relocationCount);
  out.U16(lineCount);
  out.U32(flags);
}

void TLineNumber::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  if (layout == TCOFFLayout::PIC18) {
    out.U32(sourceIndex);
    out.U16(line);
    out.U32(address);
    out.U16(flags);
    out.U32(functionIndex);
    return;
  }
  out.U32(line == 0 ? functionIndex : address);
  out.U32(line & 0xFFFF);
}

// ---- symbol entry ----

void TSymEntry::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  ReadName(in, nameText, name);
  value = in.U32();
  section = static_cast<int16_t>(in.U16());
  type = layout == TCOFFLayout::PIC18 ? in.U32() : in.U16();
  storageClass = static_cast<uint8_t>(in.U8());
  auxCount = static_cast<uint8_t>(in.U8());
}

void TSymEntry::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  name.Write(out);
  out.U32(value);
  out.U16(static_cast<uint16_t>(section));
  if (layout == TCOFFLayout::PIC18)
    out.U32(type);
  else
    out.U16(type);
  out.U8(storageClass);
  out.U8(auxCount);
}

void TSymEntry::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("SYMBOL : " + nameText + ", n_value=0x" + Hex(value, 8) + ", n_scnum=" + Dec(section) +
                  ", n_type=0x" + Hex(type, 4) + ", n_sclass=" + Dec(storageClass) +
                  ", n_numaux=" + Dec(auxCount));
}

// ---- auxiliary entries ----

void TAuxSourceFile::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  if (layout == TCOFFLayout::PIC18) {
    offset = in.U32();
    incline = in.U32();
    flags = static_cast<uint8_t>(in.U8());
  } else {
    in.U32();
    offset = in.U32();
  }
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxSourceFile::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  if (layout == TCOFFLayout::PIC18) {
    out.U32(offset);
    out.U32(incline);
    out.U8(flags);
  } else {
    out.U32(0);
    out.U32(offset);
  }
}

void TAuxSourceFile::Dump(std::vector<std::string>& lines, TCOFFLayout layout) const {
  if (layout == TCOFFLayout::PIC18)
    lines.push_back("AUX FILE : " + path + ", x_incline=" + Dec(incline) + ", x_flags=0x" + Hex(flags, 2));
  else
    lines.push_back("AUX FILE : " + path + ", x_zeroes=0x" + Hex(0, 8) + ", x_offset=0x" + Hex(offset, 8));
}

void TAuxStruct::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  in.Skip(6);
  size = static_cast<uint16_t>(in.U16());
  in.Skip(4);
  endIndex = in.U32();
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxStruct::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.Zero(6);
  out.U16(size);
  out.Zero(4);
  out.U32(endIndex);
}

void TAuxStruct::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX STRUCT : x_size=" + Dec(size) + ", x_endndx=" + Dec(endIndex));
}

void TAuxVar::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  tagIndex = in.U32();
  in.Skip(2);
  size = static_cast<uint16_t>(in.U16());
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxVar::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.U32(tagIndex);
  out.Zero(2);
  out.U16(size);
}

void TAuxVar::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX VAR : x_tagndx=" + Dec(tagIndex) + ", x_size=" + Dec(size));
}

void TAuxStructEnd::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX EOS : x_tagndx=" + Dec(tagIndex) + ", x_size=" + Dec(size));
}

void TAuxFunc::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  tagIndex = in.U32();
  size = in.U32();
  lineOffset = in.U32();
  endIndex = in.U32();
  activeSection = static_cast<uint16_t>(in.U16());
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxFunc::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.U32(tagIndex);
  out.U32(size);
  out.U32(lineOffset);
  out.U32(endIndex);
  out.U16(activeSection);
}

void TAuxFunc::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX FUNC : x_tagndx=" + Dec(tagIndex) + ", x_size=" + Dec(size) + ", x_lnnoptr=" +
                  Hex(lineOffset, 8) + ", x_endndx=" + Dec(endIndex) + ", x_actscnum=" + Dec(activeSection));
}

void TAuxArray::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  tagIndex = in.U32();
  line = static_cast<uint16_t>(in.U16());
  size = static_cast<uint16_t>(in.U16());
  for (uint16_t& d : dimensions) d = static_cast<uint16_t>(in.U16());
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxArray::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.U32(tagIndex);
  out.U16(line);
  out.U16(size);
  for (uint16_t d : dimensions) out.U16(d);
}

void TAuxArray::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX ARRAY : x_tagndx=" + Dec(tagIndex) + ", x_lnno=" + Dec(line) + ", x_size=" +
                  Dec(size) + ", x_dimen[0]=" + Dec(dimensions[0]) + ", x_dimen[1]=" + Dec(dimensions[1]) +
                  ", x_dimen[2]=" + Dec(dimensions[2]) + ", x_dimen[3]=" + Dec(dimensions[3]));
}

void TAuxEnd::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  in.Skip(4);
  line = static_cast<uint16_t>(in.U16());
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxEnd::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.Zero(4);
  out.U16(line);
}

void TAuxEnd::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX EOBF : x_lnno=" + Dec(line));
}

void TAuxBegin::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  in.Skip(4);
  line = static_cast<uint16_t>(in.U16());
  in.Skip(6);
  endIndex = in.U32();
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxBegin::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.Zero(4);
  out.U16(line);
  out.Zero(6);
  out.U32(endIndex);
}

void TAuxBegin::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX BOBF : x_lnno=" + Dec(line) + ", x_endndx=" + Dec(endIndex));
}

void TAuxBitField::Read(TCOFFReadBytes& in, TCOFFLayout layout) {
  const size_t start = in.Position();
  in.Skip(6);
  size = static_cast<uint16_t>(in.U16());
  in.Skip(start + COFFSymbolSize(layout) - in.Position());
}

void TAuxBitField::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  TEntry entry(out, layout);
  out.Zero(6);
  out.U16(size);
}

void TAuxBitField::Dump(std::vector<std::string>& lines, TCOFFLayout) const {
  lines.push_back("AUX BITFIELD : x_size=" + Dec(size));
}

}  // namespace cv
