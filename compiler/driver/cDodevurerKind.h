#pragma once
// The toolsuite kinds, named once, and the one table of what each kind decides: the language of
// the generated source (and so the renderer class that writes it), the kind's name, the
// extension of the generated source, the separator of generated names, the width of reals, the
// cores its suite serves and the first user-RAM byte on the 8-bit core.
//
// The design choice a reader needs: a rule that several kinds share is a column of the table,
// read through the small predicates below (WritesNativeText, WritesBasicSource, ...), so a kind's
// rules are read along its row instead of from number lists spread over the compiler. A test
// that only one kind passes compares with the kind's name (kind == dkPBP).
//
// The kind is a byte in the toolsuite table, the IDE's setting and the debug files, and kinds
// outside 0-6 are valid selections that no row answers (their name is empty, their extension
// ".txt", and they write no source); the enumeration therefore keeps the byte as its
// underlying type, and the predicates answer every byte.
#include <array>
#include <cstdint>

namespace cv {

enum TDodevurerKind : uint8_t {
  dkNative = 0,    // the native 8-bit back end Corvane08
  dkPBP = 1,       // PICBasic PRO
  dkAllied8 = 2,   // the allied 8-bit suite (row "Gravine")
  dkAllied16 = 3,  // the allied 16-bit suite (row "Gravine 24")
  dkQuorvel = 4,   // the sister Quorvel suite, which reads the native intermediate text
  dkPellion = 5,   // the sister Pellion suite, which reads the allied 8-bit BASIC
  dkGCC = 6,       // GCC: C source for the 16- and 32-bit cores
};
inline constexpr int kDodevurerKindCount = 7;
inline constexpr std::array<TDodevurerKind, kDodevurerKindCount> kDodevurerKinds{
    dkNative, dkPBP, dkAllied8, dkAllied16, dkQuorvel, dkPellion, dkGCC};

// The language of a kind's generated source; each has one renderer class in compiler/codegen.
enum class TGeneratedLanguage : uint8_t {
  None,      // a kind without a row: nothing is rendered
  Native,    // the native intermediate text (".bin", read by Corvane08 and Quorvel)
  PBP,       // PICBasic PRO source
  Allied8,   // allied 8-bit BASIC source
  Allied16,  // allied 16-bit BASIC source
  C,         // C for GCC
};

// The first user-RAM byte on the 8-bit core: the run-time library's 25 system-variable bytes
// (QB_SV0 ... QB_SV7 and their upper bytes) lie below it. The native back end places its
// relocatable variables from the same byte. PICBasic PRO keeps 35 bytes of its own.
inline constexpr int32_t kNativeRamStart = 25;
inline constexpr int32_t kPBPRamStart = 35;

struct TDodevurerKindRules {
  TGeneratedLanguage language = TGeneratedLanguage::None;
  const char* name = "";                // the kind name (the "_compiler" symbol): "" without a row
  const char* extension = ".txt";       // the generated source's extension
  char nameSeparator = '#';             // joins the parts of generated names
  bool wideCores = false;               // a suite of the 16- and 32-bit cores: 64-bit reals, interrupt
                                        // handlers by vector name, no 8-bit register context
  int32_t ramStart8 = kNativeRamStart;  // first user-RAM byte on the 8-bit core
};

// One row per kind, in kind order.
inline constexpr std::array<TDodevurerKindRules, kDodevurerKindCount> kDodevurerKindRules{{
    {TGeneratedLanguage::Native, "corvane", ".bin", '#', false, kNativeRamStart},   // dkNative
    {TGeneratedLanguage::PBP, "pbp", ".pbp", '_', false, kPBPRamStart},             // dkPBP
    {TGeneratedLanguage::Allied8, "gds", ".gds", '_', false, kNativeRamStart},      // dkAllied8
    {TGeneratedLanguage::Allied16, "gds", ".gds", '_', true, kNativeRamStart},      // dkAllied16
    {TGeneratedLanguage::Native, "quorvel", ".bin", '#', false, kNativeRamStart},   // dkQuorvel
    {TGeneratedLanguage::Allied8, "pellion", ".gds", '_', false, kNativeRamStart},  // dkPellion
    {TGeneratedLanguage::C, "gcc", ".c", '_', true, kNativeRamStart},               // dkGCC
}};

// What a kind outside the table answers: the defaults of a kind without a row.
inline constexpr TDodevurerKindRules kNoKindRules{};

// The row of a kind.
constexpr const TDodevurerKindRules& KindRules(uint8_t kind) {
  return kind < kDodevurerKindCount ? kDodevurerKindRules[kind] : kNoKindRules;
}

constexpr TGeneratedLanguage GeneratedLanguage(uint8_t kind) {
  return KindRules(kind).language;
}
// The native intermediate text, scrambled into ".bin" (Corvane08 and Quorvel).
constexpr bool WritesNativeText(uint8_t kind) {
  return GeneratedLanguage(kind) == TGeneratedLanguage::Native;
}
// BASIC source for an outside BASIC compiler (PICBasic PRO and the allied suites).
constexpr bool WritesBasicSource(uint8_t kind) {
  const TGeneratedLanguage l = GeneratedLanguage(kind);
  return l == TGeneratedLanguage::PBP || l == TGeneratedLanguage::Allied8 ||
         l == TGeneratedLanguage::Allied16;
}
// The allied BASICs: the 8-bit and 16-bit allied suites and Pellion.
constexpr bool WritesAlliedBasic(uint8_t kind) {
  const TGeneratedLanguage l = GeneratedLanguage(kind);
  return l == TGeneratedLanguage::Allied8 || l == TGeneratedLanguage::Allied16;
}
constexpr bool WritesC(uint8_t kind) {
  return GeneratedLanguage(kind) == TGeneratedLanguage::C;
}
// A generated source the user may open as text (BASIC or C), unlike the scrambled native text.
constexpr bool WritesReadableSource(uint8_t kind) {
  return WritesBasicSource(kind) || WritesC(kind);
}
// A suite of the 16- and 32-bit cores (the allied 16-bit suite and GCC).
constexpr bool ServesWideCores(uint8_t kind) {
  return KindRules(kind).wideCores;
}

}  // namespace cv
