// The LZHUF coder: three small machines and the two loops that drive them.
//
// - MatchFinder keeps the ring of the last 4096 bytes (plus a 59-byte mirror of its start, so a
//   string can be compared past the wrap without masking) and a binary search tree of the strings
//   that begin at each ring position, one tree per first byte. Inserting a string finds its
//   longest match on the way down; a 60-byte match replaces the old node.
// - AdaptiveHuffman is the tree of the 314 output symbols. Nodes are kept in order of frequency,
//   so after a symbol is counted, a node that became heavier than its right neighbour trades
//   places with the last node of lower weight; when the root reaches 0x8000 every weight is
//   halved and the tree is rebuilt.
// - BitWriter / BitReader move bits most significant first; a reader past the end gives zeros.
//
// Encoder and decoder update the Huffman tree identically after every symbol, which is what keeps
// them in step; the encoder's search tree only decides which match is sent.
#include "compiler/driver/cLibBinary.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

namespace cv {
namespace {

constexpr int kRing = 4096;                              // N: bytes of history
constexpr int kLookahead = 60;                           // F: longest match
constexpr int kThreshold = 2;                            // matches must be longer than this
constexpr int kNil = kRing;                              // "no node" in the search tree
constexpr int kSymbols = 256 - kThreshold + kLookahead;  // 314
constexpr int kTreeSize = 2 * kSymbols - 1;              // 627 Huffman nodes
constexpr int kRoot = kTreeSize - 1;                     // 626
constexpr unsigned kMaxFreq = 0x8000;
constexpr int kStart = kRing - kLookahead;  // 4036: first write position
constexpr uint8_t kFill = ' ';              // the ring's initial contents

// The fixed prefix code of a distance's upper six bits: value 0 has 3 bits, 1-3 have 4, 4-11 have
// 5, 12-23 have 6, 24-47 have 7 and 48-63 have 8, assigned in ascending order. Codes are held
// top-aligned in a byte, so the decoder can look up the value and length from the first byte.
struct PositionCodes {
  uint8_t encodeLength[64];
  uint8_t encodeCode[64];
  uint8_t decodeValue[256];
  uint8_t decodeLength[256];
};

constexpr PositionCodes MakePositionCodes() {
  PositionCodes t{};
  constexpr int valuesOfLength[6] = {1, 3, 8, 12, 24, 16};  // lengths 3 to 8
  int value = 0;
  int code = 0;
  for (int li = 0; li < 6; ++li) {
    const int length = 3 + li;
    const int span = 1 << (8 - length);
    for (int n = 0; n < valuesOfLength[li]; ++n, ++value) {
      t.encodeLength[value] = static_cast<uint8_t>(length);
      t.encodeCode[value] = static_cast<uint8_t>(code);
      for (int b = 0; b < span; ++b) {
        t.decodeValue[code + b] = static_cast<uint8_t>(value);
        t.decodeLength[code + b] = static_cast<uint8_t>(length);
      }
      code += span;
    }
  }
  return t;
}

constexpr PositionCodes kPosition = MakePositionCodes();
static_assert(kPosition.encodeCode[1] == 0x20 && kPosition.encodeCode[4] == 0x50 &&
                  kPosition.encodeCode[12] == 0x90 && kPosition.encodeCode[24] == 0xC0 &&
                  kPosition.encodeCode[48] == 0xF0 && kPosition.encodeCode[63] == 0xFF,
              "the distance code must fill the byte space exactly");

class AdaptiveHuffman {
 public:
  AdaptiveHuffman() : freq_(kTreeSize + 1), parent_(kTreeSize + kSymbols), son_(kTreeSize) {
    // Every symbol weighs 1; leaves are nodes 0 to 313 in symbol order, and each inner node
    // joins the next two unjoined nodes.
    for (int i = 0; i < kSymbols; ++i) {
      freq_[i] = 1;
      son_[i] = static_cast<uint16_t>(i + kTreeSize);
      parent_[i + kTreeSize] = static_cast<uint16_t>(i);
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
      freq_[j] = static_cast<uint16_t>(freq_[i] + freq_[i + 1]);
      son_[j] = static_cast<uint16_t>(i);
      parent_[i] = parent_[i + 1] = static_cast<uint16_t>(j);
    }
    freq_[kTreeSize] = 0xFFFF;  // sentinel that stops the reordering scan
    parent_[kRoot] = 0;
  }

  int LeafOf(int symbol) const { return parent_[symbol + kTreeSize]; }
  int Parent(int node) const { return parent_[node]; }
  int Son(int node) const { return son_[node]; }

  // Counts one more use of the symbol and restores the frequency order on its path.
  void Update(int symbol) {
    if (freq_[kRoot] == kMaxFreq) Rebuild();
    int c = parent_[symbol + kTreeSize];
    do {
      const int k = ++freq_[c];
      int l = c + 1;
      if (k > freq_[l]) {
        while (k > freq_[++l]) {
        }
        --l;
        freq_[c] = freq_[l];
        freq_[l] = static_cast<uint16_t>(k);

        const int i = son_[c];
        parent_[i] = static_cast<uint16_t>(l);
        if (i < kTreeSize) parent_[i + 1] = static_cast<uint16_t>(l);

        const int j = son_[l];
        son_[l] = static_cast<uint16_t>(i);
        parent_[j] = static_cast<uint16_t>(c);
        if (j < kTreeSize) parent_[j + 1] = static_cast<uint16_t>(c);
        son_[c] = static_cast<uint16_t>(j);

        c = l;
      }
      c = parent_[c];
    } while (c != 0);  // the root's parent is 0, which is never an inner node
  }

 private:
  // Halves every leaf weight (rounding up) and builds the tree again from the leaves.
  void Rebuild() {
    int j = 0;
    for (int i = 0; i < kTreeSize; ++i) {
      if (son_[i] >= kTreeSize) {
        freq_[j] = static_cast<uint16_t>((freq_[i] + 1) / 2);
        son_[j] = son_[i];
        ++j;
      }
    }
    for (int i = 0, n = kSymbols; n < kTreeSize; i += 2, ++n) {
      const unsigned f = freq_[i] + freq_[i + 1];
      freq_[n] = static_cast<uint16_t>(f);
      int k = n - 1;
      while (f < freq_[k]) --k;
      ++k;
      // Insert the new node at k, after every node of equal or lower weight.
      std::copy_backward(freq_.begin() + k, freq_.begin() + n, freq_.begin() + n + 1);
      freq_[k] = static_cast<uint16_t>(f);
      std::copy_backward(son_.begin() + k, son_.begin() + n, son_.begin() + n + 1);
      son_[k] = static_cast<uint16_t>(i);
    }
    for (int i = 0; i < kTreeSize; ++i) {
      const int k = son_[i];
      if (k >= kTreeSize) {
        parent_[k] = static_cast<uint16_t>(i);
      } else {
        parent_[k] = parent_[k + 1] = static_cast<uint16_t>(i);
      }
    }
  }

  std::vector<uint16_t> freq_;    // weights; [kTreeSize] is the sentinel
  std::vector<uint16_t> parent_;  // parent of a node; [kTreeSize + s] is the leaf of symbol s
  std::vector<uint16_t> son_;     // left son of an inner node (right son is +1), kTreeSize + s
                                  // for the leaf of symbol s
};

class MatchFinder {
 public:
  MatchFinder()
      : ring(kRing + kLookahead - 1, 0),
        left_(kRing + 1),
        parent_(kRing + 1, kNil),
        right_(kRing + 257, kNil) {}

  std::vector<uint8_t> ring;
  int matchPosition = 0;  // distance - 1 of the best match of the last insertion
  int matchLength = 0;

  // Inserts the string at r; on the way finds the longest match among the strings passed, the
  // nearest of equally long ones. A 60-byte match replaces that node by r.
  void Insert(int r) {
    const uint8_t* key = &ring[r];
    int p = kRing + 1 + key[0];
    int cmp = 1;
    right_[r] = left_[r] = kNil;
    matchLength = 0;
    for (;;) {
      if (cmp >= 0) {
        if (right_[p] == kNil) {
          right_[p] = r;
          parent_[r] = p;
          return;
        }
        p = right_[p];
      } else {
        if (left_[p] == kNil) {
          left_[p] = r;
          parent_[r] = p;
          return;
        }
        p = left_[p];
      }
      int i = 1;
      for (; i < kLookahead; ++i) {
        cmp = key[i] - ring[p + i];
        if (cmp != 0) break;
      }
      if (i > kThreshold) {
        const int distance = ((r - p) & (kRing - 1)) - 1;
        if (i > matchLength) {
          matchPosition = distance;
          matchLength = i;
          if (matchLength >= kLookahead) break;
        } else if (i == matchLength && distance < matchPosition) {
          matchPosition = distance;
        }
      }
    }
    // Full-length match: r takes p's place in the tree.
    parent_[r] = parent_[p];
    left_[r] = left_[p];
    right_[r] = right_[p];
    parent_[left_[p]] = r;
    parent_[right_[p]] = r;
    if (right_[parent_[p]] == p) {
      right_[parent_[p]] = r;
    } else {
      left_[parent_[p]] = r;
    }
    parent_[p] = kNil;
  }

  // Removes the string at p from its tree (nothing when it is not in one).
  void Delete(int p) {
    if (parent_[p] == kNil) return;
    int q;
    if (right_[p] == kNil) {
      q = left_[p];
    } else if (left_[p] == kNil) {
      q = right_[p];
    } else {
      q = left_[p];
      if (right_[q] != kNil) {
        do {
          q = right_[q];
        } while (right_[q] != kNil);
        right_[parent_[q]] = left_[q];
        parent_[left_[q]] = parent_[q];
        left_[q] = left_[p];
        parent_[left_[p]] = q;
      }
      right_[q] = right_[p];
      parent_[right_[p]] = q;
    }
    parent_[q] = parent_[p];
    if (right_[parent_[p]] == p) {
      right_[parent_[p]] = q;
    } else {
      left_[parent_[p]] = q;
    }
    parent_[p] = kNil;
  }

 private:
  // Nodes 0..4095 are ring positions; 4097 + b is the root of the strings starting with byte b.
  std::vector<int> left_;
  std::vector<int> parent_;
  std::vector<int> right_;
};

class BitWriter {
 public:
  BitWriter(const TLibBinary::Writer& write, uint32_t& written) : write_(write), written_(written) {}

  void PutBit(int bit) {
    buffer_ = static_cast<uint8_t>((buffer_ << 1) | bit);
    if (++fill_ == 8) Emit();
  }
  // The low `length` bits of value, highest first.
  void PutBits(unsigned value, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((value >> i) & 1);
  }
  // The bits still buffered, as one more byte padded with zeros.
  void Finish() {
    if (fill_ == 0) return;
    buffer_ = static_cast<uint8_t>(buffer_ << (8 - fill_));
    Emit();
  }

 private:
  void Emit() {
    write_(&buffer_, 1);
    ++written_;
    buffer_ = 0;
    fill_ = 0;
  }

  const TLibBinary::Writer& write_;
  uint32_t& written_;
  uint8_t buffer_ = 0;
  int fill_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const TLibBinary::Reader& read) : read_(read) {}

  int GetBit() {
    if (fill_ == 0) Refill();
    --fill_;
    return (buffer_ >> fill_) & 1;
  }
  int GetBits(int length) {
    int v = 0;
    for (int i = 0; i < length; ++i) v = (v << 1) | GetBit();
    return v;
  }

 private:
  void Refill() {
    uint8_t b = 0;
    if (ended_ || !read_(b)) {
      ended_ = true;
      b = 0;
    }
    buffer_ = b;
    fill_ = 8;
  }

  const TLibBinary::Reader& read_;
  bool ended_ = false;
  uint8_t buffer_ = 0;
  int fill_ = 0;
};

template <class Tables>
std::unique_ptr<Tables> AllocateTables() {
  try {
    return std::make_unique<Tables>();
  } catch (const std::bad_alloc&) {
    throw LibBinException();
  }
}

struct EncodeTables {
  AdaptiveHuffman huffman;
  MatchFinder finder;
  std::array<uint8_t, kTreeSize> path{};  // one code's bits, leaf first
};

struct DecodeTables {
  AdaptiveHuffman huffman;
  std::vector<uint8_t> ring = std::vector<uint8_t>(kRing, 0);
};

}  // namespace

uint32_t TLibBinary::Encode(const Reader& read, const Writer& write) {
  codeSize_ = 0;
  std::unique_ptr<EncodeTables> t = AllocateTables<EncodeTables>();
  AdaptiveHuffman& huffman = t->huffman;
  MatchFinder& finder = t->finder;
  std::vector<uint8_t>& ring = finder.ring;
  BitWriter out(write, codeSize_);

  bool ended = false;
  auto next = [&](uint8_t& c) {
    if (ended) return false;
    if (!read(c)) ended = true;
    return !ended;
  };
  // A symbol goes out as the path from the root to its leaf; then it is counted.
  auto sendSymbol = [&](int symbol) {
    int node = huffman.LeafOf(symbol);
    int depth = 0;
    do {
      t->path[depth++] = static_cast<uint8_t>(node & 1);
      node = huffman.Parent(node);
    } while (node != kRoot);
    for (int i = depth - 1; i >= 0; --i) out.PutBit(t->path[i]);
    huffman.Update(symbol);
  };
  auto sendPosition = [&](int position) {
    const int upper = position >> 6;
    const int length = kPosition.encodeLength[upper];
    out.PutBits(kPosition.encodeCode[upper] >> (8 - length), length);
    out.PutBits(position & 0x3F, 6);
  };

  int s = 0;
  int r = kStart;
  std::fill(ring.begin(), ring.begin() + r, kFill);
  int len = 0;
  uint8_t c = 0;
  while (len < kLookahead && next(c)) ring[r + len++] = c;
  uint32_t textSize = static_cast<uint32_t>(len);
  for (int i = 1; i <= kLookahead; ++i) finder.Insert(r - i);
  finder.Insert(r);

  while (len > 0) {
    int matchLength = std::min(finder.matchLength, len);
    if (matchLength <= kThreshold) {
      matchLength = 1;
      sendSymbol(ring[r]);
    } else {
      sendSymbol(255 - kThreshold + matchLength);
      sendPosition(finder.matchPosition);
    }
    int i = 0;
    for (; i < matchLength && next(c); ++i) {
      finder.Delete(s);
      ring[s] = c;
      if (s < kLookahead - 1) ring[s + kRing] = c;
      s = (s + 1) & (kRing - 1);
      r = (r + 1) & (kRing - 1);
      finder.Insert(r);
    }
    textSize += static_cast<uint32_t>(i);
    for (; i < matchLength; ++i) {
      finder.Delete(s);
      s = (s + 1) & (kRing - 1);
      r = (r + 1) & (kRing - 1);
      if (--len > 0) finder.Insert(r);
    }
  }
  out.Finish();
  return textSize;
}

void TLibBinary::Decode(uint32_t count, const Reader& read, const Writer& write) {
  codeSize_ = 0;
  std::unique_ptr<DecodeTables> t = AllocateTables<DecodeTables>();
  AdaptiveHuffman& huffman = t->huffman;
  std::vector<uint8_t>& ring = t->ring;
  BitReader in(read);

  std::fill(ring.begin(), ring.begin() + kStart, kFill);
  int r = kStart;
  uint32_t produced = 0;
  auto emit = [&](uint8_t b) {
    write(&b, 1);
    ring[r] = b;
    r = (r + 1) & (kRing - 1);
    ++produced;
  };

  while (produced < count) {
    int node = huffman.Son(kRoot);
    while (node < kTreeSize) node = huffman.Son(node + in.GetBit());
    const int symbol = node - kTreeSize;
    huffman.Update(symbol);
    if (symbol < 256) {
      emit(static_cast<uint8_t>(symbol));
      continue;
    }
    // The distance: the first byte names the upper six bits and the code length; the rest of
    // the code's bits follow, and the last six bits read are the lower six bits.
    int bits = in.GetBits(8);
    const int upper = kPosition.decodeValue[bits];
    for (int extra = kPosition.decodeLength[bits] - 2; extra > 0; --extra) {
      bits = (bits << 1) | in.GetBit();
    }
    const int distance = (upper << 6) | (bits & 0x3F);
    const int from = (r - distance - 1) & (kRing - 1);
    const int length = symbol - 255 + kThreshold;
    for (int k = 0; k < length && produced < count; ++k) {
      emit(ring[(from + k) & (kRing - 1)]);
    }
  }
}

}  // namespace cv
