// The string statements of the C renderer: string assignment, the string equal / not-equal jumps
// and string concatenation. Each loads the run-time library's pointer variables "a0" (target or
// first string) and "a1" (second string), or the program-memory pointer, and calls a routine of
// the C string library.
//
// Operand pairs the library has no routine for are written as "messg" or "UNDEFINED_COMPARE" /
// "UndefinedConcat" lines in place of the statement: they are not C, so the C compile stops at
// that line and the toolsuite driver reports it, instead of the program silently doing nothing.
#include "compiler/ast/cASTUnique.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeStatementGCC.h"
#include "compiler/codegen/cASTPlace.h"

namespace cv {

namespace {

const char* const NL = "\r\n";

std::string Text(const TASTPlace* p) {
  return p ? p->GetText() : std::string();
}
std::string Val(const TASTPlace* p) {
  return p ? p->GetValueText() : std::string();
}
bool IsCharLiteral(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceLiteralChar>(p) != nullptr;
}
bool IsStr(const TASTPlace* p) {
  return TASTPlace::IsString(p);
}
bool IsCodeStr(const TASTPlace* p) {
  return TASTPlace::IsConstString(p);
}
// "a0 = X;" and "a1 = X;", left out when X already sits in the index register.
std::string LA0(const TASTPlace* x) {
  return IsRetargeted(x) ? std::string() : "   a0 = " + Text(x) + ";" + NL;
}
std::string LA1(const TASTPlace* x) {
  return IsRetargeted(x) ? std::string() : "   a1 = " + Text(x) + ";" + NL;
}
// The program-memory pointer loaded with a program-memory object, or with a code address; both
// left out when the pointer already holds it.
std::string CEA(const TASTPlace* x) {
  return IsRetargeted(x) ? std::string() : "   __CodeLoad_EA (" + Text(x) + ");" + NL;
}
std::string CADDR(const TASTPlace* x) {
  return IsRetargeted(x)
             ? std::string()
             : "   __CodeLoad_ADDR_" + TASTCodeStatementGCC::CodeAddressWidth() + " (" + Text(x) + ");" + NL;
}
// The literal's own load, or the code address of anything else.
std::string CodeLoad(const TASTPlace* x) {
  return IsLiteral(x) ? CEA(x) : CADDR(x);
}
// The destination's room for the string library, its zero byte included: the routines keep what
// fits and cut the rest. A destination that does not say takes the largest room.
std::string Room(const TASTPlace* d) {
  if (const TASTPlace* given = StringRoomPlace(d)) return "   __Room_Str (" + Val(given) + ");" + NL;
  const int32_t room = StringRoomBytes(d);
  return "   __Room_Str (" + (room > 0 ? std::to_string(room) : std::string("0xFFFFFFFF")) + ");" + NL;
}
std::string Messg(const std::string& text) {
  return "   messg \"" + text + "\"";
}

}  // namespace

std::string TASTCodeStatementGCC::CompareTail() const {
  if (opcode == opStringEqual) return std::string(";") + NL + "   __Equal_Str (" + D() + ")";
  return std::string(";") + NL + "   __NotEqual_Str (" + D() + ")";
}

// ---------------------------------------------------------------------------------------------
// Assignment

std::string TASTCodeStatementGCC::RenderStringAssign() {
  const TASTPlace* d = firstPlace;
  const TASTPlace* a = operand1;
  if (IsConstPlace(a)) return RenderCodeStringAssign();
  // A one-byte string target: the single character moves as a byte.
  if (PlaceSizeBits(d) == 8 && !IsTempAddress(d)) {
    if (IsCharLiteral(a)) return "   " + D() + " = " + A();
    if (PlaceSizeBits(a) != 8 || IsTempAddress(a)) return LA1(a) + "   __Move_IR_0808 (" + D() + ")";
    return "   " + D() + " = " + A();
  }
  if (PlaceSizeBits(d) == 8) {
    if (IsCharLiteral(a)) return LA0(d) + "   __Move_CI_0808 (" + HexLiteral(A()) + ")";
    if (PlaceSizeBits(a) != 8 || IsTempAddress(a)) return LA0(d) + LA1(a) + "   __Move_II_0808()";
    return LA0(d) + "   __Move_RI_0808 (" + A() + ")";
  }
  const std::string head = LA0(d) + Room(d);
  if (IsCodeStr(a)) return head + CEA(a) + "   __Assign_CS()";
  if (IsCharLiteral(a)) return head + "   __AssignChar_CS (" + A() + ")";
  if (IsCharPlace(a) && PlaceSizeBits(a) == 8) return head + "   __AssignChar_RS (" + A() + ")";
  return head + LA1(a) + "   __Assign_SS()";
}

std::string TASTCodeStatementGCC::RenderCodeStringAssign() {
  if (!IsCodeStr(operand1)) return {};
  return LA0(firstPlace) + Room(firstPlace) + CADDR(operand1) + "   __Assign_CS()";
}

// ---------------------------------------------------------------------------------------------
// Comparison

std::string TASTCodeStatementGCC::RenderStringCompare() {
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  const bool equal = opcode == opStringEqual;
  if (IsConstPlace(a) || IsConstPlace(b)) return RenderCodeStringCompare();
  if (IsCodeStr(a) && IsCodeStr(b)) return Messg("EXCEPTION") + CompareTail();

  // A string against one character literal: the empty string for 0, else the character routine.
  const auto withCharLiteral = [&](const TASTPlace* str, const TASTPlace* ch) {
    std::string t = LA0(str);
    if (Text(ch) == "0") return t + (equal ? "   __EQNull(" : "   __NENull(") + D() + ")";
    if (equal) {
      const std::string label = ASTUnique().UniqueName("TRUE_");
      return t + "   __EQChar_CS(" + Val(ch) + ", " + label + ", " + D() + ");" + NL + label + ":";
    }
    return t + "   __NEChar_CS(" + Val(ch) + ", " + D() + ");" + NL;
  };
  // A string against a char variable: a char of 0 stands for the empty string.
  const auto withCharPlace = [&](const TASTPlace* str, const TASTPlace* ch) {
    std::string t = LA0(str);
    const std::string notNull = ASTUnique().UniqueName("NOT_NULL_");
    t += "   if (" + Val(ch) + " != 0) goto " + notNull + ";" + NL;
    t += (equal ? "   __EQNull(" : "   __NENull(") + D() + ");" + NL;
    t += notNull + ":;" + NL;
    if (equal) {
      const std::string label = ASTUnique().UniqueName("TRUE_");
      return t + "   __EQChar_RS(" + Val(ch) + ", " + label + ", " + D() + ");" + NL + label + ":";
    }
    return t + "   __NEChar_RS(" + Val(ch) + ", " + D() + ");" + NL;
  };
  if (IsCharLiteral(a) && IsStr(b)) return withCharLiteral(b, a);
  if (IsStr(a) && IsCharLiteral(b)) return withCharLiteral(a, b);
  if (IsCharPlace(a) && PlaceSizeBits(a) == 8 && IsStr(b)) return withCharPlace(b, a);
  if (IsStr(a) && IsCharPlace(b) && PlaceSizeBits(b) == 8) return withCharPlace(a, b);

  if (IsCodeStr(a) && IsStr(b)) return CEA(a) + LA0(b) + "   __Compare_SSC()" + CompareTail();
  if (IsStr(a) && IsCodeStr(b)) return LA0(a) + CEA(b) + "   __Compare_SSC()" + CompareTail();
  if (IsStr(a) && IsStr(b)) return LA0(a) + LA1(b) + "   __Compare_SS()" + CompareTail();
  return "   UNDEFINED_COMPARE " + A() + " " + B() + CompareTail();
}

std::string TASTCodeStatementGCC::RenderCodeStringCompare() {
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  std::string t;
  if (IsCodeStr(a) && IsCodeStr(b)) {
    t = CodeLoad(a);
    t += IsConstPlace(b) ? Messg("EXCEPTION Compare_CSCS_ADDR " + B())
                         : Messg("EXCEPTION Compare_CSCS_EA  " + B());
  } else if (IsCodeStr(a) && IsStr(b)) {
    t = CADDR(a) + LA0(b) + "   __Compare_SSC()";
  } else if (IsStr(a) && IsCodeStr(b)) {
    t = LA0(a) + CADDR(b) + "   __Compare_SSC()";
  } else if (IsCharLiteral(a) && IsCodeStr(b)) {
    t = Messg("EXCEPTION CompareChar_SCC " + A());
  } else if (IsCodeStr(a) && IsCharLiteral(b)) {
    t = Messg("EXCEPTION CompareChar_SCC " + B());
  } else if (IsCharPlace(a) && IsStr(b)) {
    t = Messg("EXCEPTION CompareChar_SCR " + A());
  } else if (IsCodeStr(a) && IsCharPlace(b)) {
    t = Messg("EXCEPTION CompareChar_SCR " + A());
  } else {
    t = "   UNDEFINED_COMPARE " + A() + " " + B();
  }
  return t + CompareTail();
}

// ---------------------------------------------------------------------------------------------
// Concatenation

std::string TASTCodeStatementGCC::RenderStringConcat() {
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  if (IsConstPlace(a) || IsConstPlace(b)) return RenderCodeStringConcat();
  const std::string t = LA0(firstPlace) + Room(firstPlace);
  const std::string sep = std::string(";") + NL;
  const bool charA = IsCharPlace(a);
  const bool charB = IsCharPlace(b);
  if (IsCodeStr(a) && IsCodeStr(b)) return Messg("EXCEPTION");
  if (IsCodeStr(a) && IsStr(b)) return t + CEA(a) + "   __Assign_CS()" + sep + LA1(b) + "   __Concat_CS()";
  if (IsStr(a) && IsCodeStr(b)) return t + LA1(a) + "   __Assign_SS()" + sep + CEA(b) + "   __Concat_SC()";
  if (IsStr(a) && IsStr(b)) return t + LA1(a) + "   __Concat_SS (" + B() + ")";
  if (IsCharLiteral(a) && IsCharLiteral(b))
    return t + "   messg \"EXCEPTION ConcatChar_CC\" " + A() + ", " + B();
  if (IsCharLiteral(a) && IsStr(b)) return t + LA1(b) + "   __ConcatChar_CS (" + A() + ")";
  if (IsStr(a) && IsCharLiteral(b)) return t + LA1(a) + "   __ConcatChar_SC (" + B() + ")";
  if (IsCharLiteral(a) && charB) return t + "   __ConcatChar_CR (" + A() + ", " + B() + ")";
  if (charA && IsCharLiteral(b)) return t + "   __ConcatChar_RC (" + A() + ", " + B() + ")";
  if (charA && IsCodeStr(b)) return t + CEA(b) + "   __ConcatChar_RCS (" + A() + ")";
  if (charA && IsStr(b)) return t + LA1(b) + "   __ConcatChar_RS (" + A() + ")";
  if (IsCodeStr(a) && charB) return t + CEA(a) + "   __ConcatChar_CSR (" + B() + ")";
  if (IsStr(a) && charB) return t + LA1(a) + "   __ConcatChar_SR (" + B() + ")";
  if (charA && charB) return t + "   __ConcatChar_RR (" + A() + ", " + B() + ")";
  return "   UndefinedConcat " + A() + ", " + B();
}

std::string TASTCodeStatementGCC::RenderCodeStringConcat() {
  const TASTPlace* a = operand1;
  const TASTPlace* b = operand2;
  const std::string t = LA0(firstPlace) + Room(firstPlace);
  const std::string sep = std::string(";") + NL;
  if (IsCodeStr(a) && IsCodeStr(b))
    return t + CodeLoad(a) +
           (IsConstPlace(b) ? Messg("EXCEPTION Concat_CSCS_ADDR " + B())
                            : Messg("EXCEPTION Concat_CSCS_EA " + B()));
  if (IsCodeStr(a) && IsStr(b)) return t + CADDR(a) + "   __Assign_CS()" + sep + LA1(b) + "   __Concat_CS()";
  if (IsStr(a) && IsCodeStr(b)) return t + LA1(a) + "   __Assign_SS()" + sep + CADDR(b) + "   __Concat_SC()";
  if (IsCharLiteral(a) && IsCodeStr(b)) return t + CADDR(b) + Messg("EXCEPTION ConcatChar_CCS " + A());
  if (IsCodeStr(a) && IsCharLiteral(b))
    return t + CADDR(a) + Messg("EXCEPTION ConcatChar_CSC " + B()) + sep + "   *a0bptr = 0";
  if (IsCharPlace(a) && IsCodeStr(b)) return t + CADDR(b) + "   __ConcatChar_RCS (" + A() + ")";
  if (IsCodeStr(a) && IsCharPlace(b)) return t + CADDR(a) + "   __ConcatChar_CSR (" + B() + ")";
  return "   UndefinedConcat ";
}

}  // namespace cv
