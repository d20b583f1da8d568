// The COFF writers' tables: adding, naming, the pointer fix-ups of the layout and writing.
#include "compiler/codegen/cCOFFTables.h"

namespace cv::coff {

std::optional<uint32_t> TStringTable::Add(const std::string& text) {
  if (Length() + text.size() + 1 > kLimit) return std::nullopt;
  const uint32_t offset = Length();
  strings_ += text;
  strings_.push_back('\0');
  return offset;
}

void TStringTable::Write(TCOFFBytes& out) const {
  out.U32(Length());
  out.bytes.insert(out.bytes.end(), strings_.begin(), strings_.end());
}

TCOFFName MakeName(const std::string& name, TStringTable& strings) {
  TCOFFName n;
  if (name.size() <= 7) {
    n.text = name;
    return n;
  }
  if (const auto offset = strings.Add(name)) {
    n.offset = *offset;
    return n;
  }
  n.text = name.substr(0, 8);  // the table is full: the name stays inline, cut
  return n;
}

size_t TSectionTable::Add(std::unique_ptr<TSectionHeader> header) {
  headers_.push_back(std::move(header));
  return headers_.size() - 1;
}

void TSectionTable::Name(TSectionHeader& header, const std::string& name, TStringTable& strings) const {
  header.nameText = name;
  header.name = MakeName(name, strings);
}

void TSectionTable::FixRawPointers(uint32_t rawBase) {
  for (auto& h : headers_)
    if (h->size != 0 && (h->flags & 0x80) == 0) h->rawOffset += rawBase;
}

void TSectionTable::FixLinePointers(uint32_t lineBase) {
  for (auto& h : headers_)
    if (h->lineCount != 0) h->lineOffset += lineBase;
}

void TSectionTable::Write(TCOFFBytes& out) const {
  for (const auto& h : headers_) h->Write(out);
}

size_t TLineTable::Add(std::unique_ptr<TLineItem> item) {
  if (!item) return items_.size();
  items_.push_back(std::move(item));
  return items_.size() - 1;
}

void TLineTable::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  for (const auto& i : items_) i->entry.Write(out, layout);
}

size_t TSymTable::Add(std::unique_ptr<TCOFFSym> item) {
  items_.push_back(std::move(item));
  return items_.size() - 1;
}

uint32_t TSymTable::Name(TSymEntry& entry, const std::string& name, TStringTable& strings) const {
  entry.nameText = name;
  entry.name = MakeName(name, strings);
  return entry.name.text.empty() ? entry.name.offset : 0;
}

void TSymTable::Write(TCOFFBytes& out, TCOFFLayout layout) const {
  for (const auto& i : items_) i->Write(out, layout);
}

}  // namespace cv::coff
