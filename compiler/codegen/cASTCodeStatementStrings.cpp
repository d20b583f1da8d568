// The string statements of the native intermediate text, PICBasic PRO and the allied BASIC
// languages. Every table below is tried from the top and the first matching row writes the text.
// The pointer lines in front of an operation load a0 (destination or first string), a1 (second
// string) or the program-memory pointer; a line whose place already sits in its register (an
// index-register target) is left out.
#include "compiler/codegen/cASTCodeStatementStrings.h"

#include <set>

#include "compiler/ast/cASTUnique.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

const char* const NL = "\r\n";

std::string Text(const TASTPlace* place) {
  return place ? place->GetText() : std::string();
}
std::string Value(const TASTPlace* place) {
  return place ? place->GetValueText() : std::string();
}

bool IsCharLiteral(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLiteralChar>(place) != nullptr;
}
bool IsStringPlace(const TASTPlace* place) {
  return TASTPlace::IsString(place);
}
bool IsCodeString(const TASTPlace* place) {
  return TASTPlace::IsConstString(place);
}
bool IsChar8(const TASTPlace* place) {
  return IsCharPlace(place) && PlaceSizeBits(place) == 8;
}

// The lines of one string statement in one spelling.
class TStringWriter {
 public:
  TStringWriter(const TStringSpelling& spelling, const TASTCodeStatement& statement)
      : spelling_(spelling),
        opcode_(statement.opcode),
        d_(statement.firstPlace),
        a_(statement.operand1),
        b_(statement.operand2) {}

  const TASTPlace* D() const { return d_; }
  const TASTPlace* A() const { return a_; }
  const TASTPlace* B() const { return b_; }
  // A language with a routine library of its own (PICBasic PRO or an allied one): pointer
  // variables assigned directly, "messg" lines for what the library cannot do.
  bool Pbp() const { return spelling_.dialect != TStringDialect::Native; }
  bool Allied() const {
    return spelling_.dialect == TStringDialect::Allied8 || spelling_.dialect == TStringDialect::Allied16;
  }
  bool Allied16() const { return spelling_.dialect == TStringDialect::Allied16; }
  bool JumpsWhenEqual() const { return opcode_ == opStringEqual; }

  // The data pointer a0 (destination side) from x.
  std::string LA0(const TASTPlace* x) const {
    if (IsTargetTemp(x)) return {};
    return (Pbp() ? "   a0 = " : "   Load#ADDR a0, ") + Text(x) + NL;
  }
  // The data pointer a1 (source side) from x.
  std::string LA1(const TASTPlace* x) const {
    if (IsTargetTemp(x)) return {};
    return (Pbp() ? "   a1 = " : "   Load#ADDR a1, ") + Text(x) + NL;
  }
  // The destination's room in the native text, zero byte included: the copy and join routines
  // keep what fits and cut the rest. A destination that does not say takes the largest room; a
  // ByRef string parameter takes the room its caller gave, a word of its slot.
  std::string Room() const {
    if (Pbp()) return {};
    if (const TASTPlace* given = StringRoomPlace(d_)) return "   Room#Str " + Text(given) + NL;
    const int32_t room = StringRoomBytes(d_);
    return "   Room#Str " + std::to_string(room > 0 && room < 65535 ? room : 65535) + NL;
  }
  // The program-memory pointer from the pointer x.
  std::string CADDR(const TASTPlace* x) const {
    if (IsTargetTemp(x)) return {};
    if (Allied()) return "   __CodeLoad_ADDR_" + spelling_.codeAddressWidth + " (" + Text(x) + ")" + NL;
    if (Pbp()) return "   @ CodeLoad#ADDR_" + spelling_.codeAddressWidth + " " + Text(x) + NL;
    return "   CodeLoad#ADDR " + Text(x) + NL;
  }
  // The program-memory pointer to the program-memory object x.
  std::string CEA(const TASTPlace* x) const {
    if (IsTargetTemp(x)) return {};
    if (Allied()) return "   __CodeLoad_EA (" + Text(x) + ")" + NL;
    return (Pbp() ? "   @ CodeLoad#EA " : "   CodeLoad#EA ") + Text(x) + NL;
  }
  // A program-memory string pointer: its address when it is a literal, else through the pointer.
  std::string CodeSource(const TASTPlace* x) const { return IsLiteral(x) ? CEA(x) : CADDR(x); }

  std::string If(const std::string& condition, const std::string& label) const {
    if (Allied16()) return "   if " + condition + " then bra " + label;
    return (Pbp() ? "   if " : "   IF ") + condition + (Pbp() ? " then " : " THEN ") + label;
  }
  // The jump that ends a comparison (JUMP), starting with its line break.
  std::string Jump() const {
    const bool equal = JumpsWhenEqual();
    if (Allied())
      return std::string(NL) + (equal ? "   __Equal_Str (" : "   __NotEqual_Str (") + Text(d_) + ")";
    if (Pbp()) return std::string(NL) + (equal ? "   @ Equal#Str _" : "   @ NotEqual#Str _") + Text(d_);
    return std::string(NL) + (equal ? "   Equal#Str " : "   NotEqual#Str ") + Text(d_);
  }
  // A routine's name in this spelling: the allied libraries write "_" where the macro names
  // have "#".
  std::string Name(std::string name) const {
    if (Allied())
      for (char& c : name)
        if (c == '#') c = '_';
    return name;
  }
  // A call of the back end's operation (a macro after "@ " in PICBasic PRO, a routine after "__"
  // in the allied languages); its arguments follow through Args.
  std::string Op(const std::string& name) const {
    static const std::set<std::string> kCodeStringMacros = {"Assign#CS", "Concat#CS", "Concat#SC",
                                                            "ConcatChar#RCS", "ConcatChar#CSR"};
    if (Pbp() && kCodeStringMacros.count(name) && spelling_.onCodeStringUsed) spelling_.onCodeStringUsed();
    if (Allied()) return "   __" + Name(name);
    if (!Pbp()) return "   " + name;
    return "   @ " + name;
  }
  // The arguments of a call: after a blank, in parentheses in the allied languages.
  std::string Args(const std::string& args) const { return Allied() ? " (" + args + ")" : " " + args; }
  // A call without arguments; the 16-bit language adds "()" to all of them but the code-string
  // concatenation.
  std::string Bare(const std::string& name) const {
    std::string call = Op(name);
    if (!Allied16() || name == "Concat#CS") return call;
    while (!call.empty() && call.back() == ' ') call.pop_back();
    return call + "()";
  }
  // The 16-bit library concatenates onto the destination: the left string is first copied
  // there with the assignment routine (and its line break); nothing in the other spellings.
  std::string CopyFirst(const std::string& assignment) const {
    return Allied16() ? Bare(assignment) + NL : std::string();
  }
  // An assembler message line.
  std::string Messg(const std::string& text) const {
    return std::string(Allied() ? "   messg \"" : "   @ messg \"") + text + "\"";
  }
  std::string Exception() const { return Pbp() ? Messg("EXCEPTION") : "   EXCEPTION"; }
  // A combination the back end cannot take: native the operation line, else a message.
  std::string OpOrMessg(const std::string& nativeLine, const std::string& messgText) const {
    return Pbp() ? Messg(Name(messgText)) : "   " + nativeLine;
  }

  // Steps C: string s against a character literal c.
  std::string AgainstCharLiteral(const TASTPlace* s, const TASTPlace* c) const {
    std::string text = LA0(s);
    if (Allied()) {
      if (Text(c) == "0") return text + (JumpsWhenEqual() ? "   __EQNull(" : "   __NENull(") + Text(d_) + ")";
      return text + AlliedAgainstCharacter("CS", Value(c));
    }
    if (Text(c) == "0") return text + If(JumpsWhenEqual() ? "INDF0 = 0" : "INDF0 <> 0", Text(d_));
    return text + AgainstCharacter(Value(c));
  }

  // Steps R: string s against a character variable c, which may hold the empty string.
  std::string AgainstCharVariable(const TASTPlace* s, const TASTPlace* c) const {
    std::string text = LA0(s);
    const std::string notNull = ASTUnique().UniqueName("NOT_NULL_");
    text += If(Value(c) + " <> 0", notNull) + NL;
    if (Allied()) {
      text += (JumpsWhenEqual() ? "   __EQNull(" : "   __NENull(") + Text(d_) + ")" + NL;
      return text + notNull + ":" + NL + AlliedAgainstCharacter("RS", Value(c));
    }
    text += If(JumpsWhenEqual() ? "INDF0 = 0" : "INDF0 <> 0", Text(d_)) + NL;
    text += notNull + ":" + NL;
    return text + AgainstCharacter(Value(c));
  }

 private:
  // Steps 3 and 4 of C: the first character must be c and the next one the end of the string.
  std::string AgainstCharacter(const std::string& c) const {
    if (JumpsWhenEqual()) {
      const std::string skip = ASTUnique().UniqueName("TRUE_");
      return If("POSTINC0 <> " + c, skip) + NL + If("INDF0 = 0", Text(d_)) + NL + skip + ":";
    }
    // Not equal: either test jumps; the text ends with the line break of the second.
    return If("POSTINC0 <> " + c, Text(d_)) + NL + If("INDF0 <> 0", Text(d_)) + NL;
  }
  // The allied library's character compare: the equal form jumps over its own label when the
  // strings differ; the not-equal form's text ends with a line break.
  std::string AlliedAgainstCharacter(const std::string& form, const std::string& c) const {
    if (JumpsWhenEqual()) {
      const std::string skip = ASTUnique().UniqueName("TRUE_");
      return "   __EQChar_" + form + "(" + c + ", " + skip + ", " + Text(d_) + ")" + NL + skip + ":";
    }
    return "   __NEChar_" + form + "(" + c + ", " + Text(d_) + ")" + NL;
  }

  const TStringSpelling& spelling_;
  uint8_t opcode_;
  const TASTPlace* d_;
  const TASTPlace* a_;
  const TASTPlace* b_;
};

}  // namespace

TStringSpelling NativeStringSpelling() {
  return {};
}

TStringSpelling PBPStringSpelling(std::function<void()> onCodeStringUsed) {
  TStringSpelling spelling;
  spelling.dialect = TStringDialect::PBP;
  spelling.codeAddressWidth = CodeAddressWidth();
  spelling.onCodeStringUsed = std::move(onCodeStringUsed);
  return spelling;
}

TStringSpelling AlliedStringSpelling(bool sixteenBit, std::function<void()> onCodeStringUsed) {
  TStringSpelling spelling = PBPStringSpelling(std::move(onCodeStringUsed));
  spelling.dialect = sixteenBit ? TStringDialect::Allied16 : TStringDialect::Allied8;
  return spelling;
}

std::string CodeAddressWidth() {
  return RomPointerWidth() == 32 ? "32" : "16";
}

std::string HexLiteral(const std::string& text) {
  if (!text.empty() && text[0] == '$') return "0x" + text.substr(1);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Assignment

std::string RenderStringAssign(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  const TASTPlace* d = w.D();
  const TASTPlace* a = w.A();
  if (IsConstPlace(a)) return RenderCodeStringAssign(spelling, statement);
  if (PlaceSizeBits(d) == 8) {
    const bool awkwardSource = PlaceSizeBits(a) != 8 || IsTempAddress(a);
    if (!IsTempAddress(d)) {
      // One character into a character variable.
      if (IsCharLiteral(a)) return "   " + Text(d) + " = " + Text(a);
      if (awkwardSource) return w.LA1(a) + w.Op("Move#IR_0808") + w.Args(Text(d));
      return "   " + Text(d) + " = " + Text(a);
    }
    // One character through a pointer.
    if (IsCharLiteral(a))
      return w.LA0(d) + w.Op("Move#CI_0808") + w.Args(w.Pbp() ? HexLiteral(Text(a)) : Text(a));
    if (awkwardSource) return w.LA0(d) + w.LA1(a) + w.Bare("Move#II_0808");
    return w.LA0(d) + w.Op("Move#RI_0808") + w.Args(Text(a));
  }
  const std::string head = w.LA0(d) + w.Room();
  if (IsCodeString(a)) return head + w.CEA(a) + w.Bare("Assign#CS");
  if (IsCharLiteral(a)) return head + w.Op("AssignChar#CS") + w.Args(Text(a));
  if (IsChar8(a)) return head + w.Op("AssignChar#RS") + w.Args(Text(a));
  return head + w.LA1(a) + w.Bare("Assign#SS");
}

std::string RenderCodeStringAssign(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  if (!IsCodeString(w.A())) return {};
  return w.LA0(w.D()) + w.Room() + w.CADDR(w.A()) + w.Bare("Assign#CS");
}

// ---------------------------------------------------------------------------------------------
// Comparison

std::string RenderStringCompare(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  const TASTPlace* a = w.A();
  const TASTPlace* b = w.B();
  if (IsConstPlace(a) || IsConstPlace(b)) return RenderCodeStringCompare(spelling, statement);
  if (IsCodeString(a) && IsCodeString(b)) return w.Exception() + w.Jump();
  // Against one character: the whole text, without the jump line.
  if (IsCharLiteral(a) && IsStringPlace(b)) return w.AgainstCharLiteral(b, a);
  if (IsStringPlace(a) && IsCharLiteral(b)) return w.AgainstCharLiteral(a, b);
  if (IsChar8(a) && IsStringPlace(b)) return w.AgainstCharVariable(b, a);
  if (IsStringPlace(a) && IsChar8(b)) return w.AgainstCharVariable(a, b);
  if (IsCodeString(a) && IsStringPlace(b)) return w.CEA(a) + w.LA0(b) + w.Bare("Compare#SSC") + w.Jump();
  if (IsStringPlace(a) && IsCodeString(b)) return w.LA0(a) + w.CEA(b) + w.Bare("Compare#SSC") + w.Jump();
  if (IsStringPlace(a) && IsStringPlace(b)) return w.LA0(a) + w.LA1(b) + w.Bare("Compare#SS ") + w.Jump();
  return "   UNDEFINED_COMPARE " + Text(a) + " " + Text(b) + w.Jump();
}

std::string RenderCodeStringCompare(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  const TASTPlace* a = w.A();
  const TASTPlace* b = w.B();
  const std::string ta = Text(a);
  const std::string tb = Text(b);
  std::string text;
  if (IsCodeString(a) && IsCodeString(b)) {
    text = w.CodeSource(a);
    if (w.Pbp())
      text += IsConstPlace(b) ? w.Messg(w.Name("EXCEPTION Compare#CSCS_ADDR ") + tb)
                              : w.Messg(w.Name("EXCEPTION Compare#CSCS_EA  ") + tb);
    else
      text += IsConstPlace(b) ? "   Compare#CSCS_ADDR " + tb : "   Compare#CSCS_EA " + tb;
  } else if (IsCodeString(a) && IsStringPlace(b)) {
    text = w.CADDR(a) + w.LA0(b) + w.Bare("Compare#SSC");
  } else if (IsStringPlace(a) && IsCodeString(b)) {
    text = w.LA0(a) + w.CADDR(b) + w.Bare("Compare#SSC");
  } else if (IsCharLiteral(a) && IsCodeString(b)) {
    text = w.Pbp() ? w.Messg(w.Name("EXCEPTION CompareChar#SCC ") + ta)
                   : w.CADDR(b) + "   CompareChar#SCC " + ta;
  } else if (IsCodeString(a) && IsCharLiteral(b)) {
    text = w.Pbp() ? w.Messg(w.Name("EXCEPTION CompareChar#SCC ") + tb)
                   : w.CADDR(a) + "   CompareChar#SCC " + tb;
  } else if (IsCharPlace(a) && IsStringPlace(b)) {
    text = w.Pbp() ? w.Messg(w.Name("EXCEPTION CompareChar#SCR ") + ta)
                   : w.CADDR(b) + "   CompareChar#SCR " + ta;
  } else if (IsCodeString(a) && IsCharPlace(b)) {
    // The message names operand 1 here, as the libraries' lists of exceptions have it.
    text = w.Pbp() ? w.Messg(w.Name("EXCEPTION CompareChar#SCR ") + ta)
                   : w.CADDR(a) + "   CompareChar#SCR " + tb;
  } else {
    text = "   UNDEFINED_COMPARE " + ta + " " + tb;
  }
  return text + w.Jump();
}

// ---------------------------------------------------------------------------------------------
// Concatenation

std::string RenderStringConcat(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  const TASTPlace* a = w.A();
  const TASTPlace* b = w.B();
  if (IsConstPlace(a) || IsConstPlace(b)) return RenderCodeStringConcat(spelling, statement);
  const std::string ta = Text(a);
  const std::string tb = Text(b);
  const std::string head = w.LA0(w.D()) + w.Room();
  if (IsCodeString(a) && IsCodeString(b)) return w.Exception();
  if (IsCodeString(a) && IsStringPlace(b))
    return head + w.CEA(a) + w.CopyFirst("Assign#CS") + w.LA1(b) + w.Bare("Concat#CS");
  if (IsStringPlace(a) && IsCodeString(b))
    return head + w.LA1(a) + w.CopyFirst("Assign#SS") + w.CEA(b) + w.Bare("Concat#SC");
  if (IsStringPlace(a) && IsStringPlace(b)) return head + w.LA1(a) + w.Op("Concat#SS") + w.Args(tb);
  if (IsCharLiteral(a) && IsCharLiteral(b))
    return head + (w.Pbp() ? w.Messg(w.Name("EXCEPTION ConcatChar#CC")) + " " + ta + ", " + tb
                           : "   ConcatChar#CC " + ta + ", " + tb);
  if (IsCharLiteral(a) && IsStringPlace(b)) return head + w.LA1(b) + w.Op("ConcatChar#CS") + w.Args(ta);
  if (IsStringPlace(a) && IsCharLiteral(b)) return head + w.LA1(a) + w.Op("ConcatChar#SC") + w.Args(tb);
  if (IsCharLiteral(a) && IsCharPlace(b)) return head + w.Op("ConcatChar#CR") + " " + ta + ", " + tb;
  if (IsCharPlace(a) && IsCharLiteral(b)) return head + w.Op("ConcatChar#RC") + " " + ta + ", " + tb;
  if (IsCharPlace(a) && IsCodeString(b)) return head + w.CEA(b) + w.Op("ConcatChar#RCS") + w.Args(ta);
  if (IsCharPlace(a) && IsStringPlace(b)) return head + w.LA1(b) + w.Op("ConcatChar#RS") + w.Args(ta);
  if (IsCodeString(a) && IsCharPlace(b)) return head + w.CEA(a) + w.Op("ConcatChar#CSR") + w.Args(tb);
  if (IsStringPlace(a) && IsCharPlace(b)) return head + w.LA1(a) + w.Op("ConcatChar#SR") + w.Args(tb);
  if (IsCharPlace(a) && IsCharPlace(b)) return head + w.Op("ConcatChar#RR") + " " + ta + ", " + tb;
  return "   UndefinedConcat " + ta + ", " + tb;
}

std::string RenderCodeStringConcat(const TStringSpelling& spelling, const TASTCodeStatement& statement) {
  const TStringWriter w(spelling, statement);
  const TASTPlace* a = w.A();
  const TASTPlace* b = w.B();
  const std::string ta = Text(a);
  const std::string tb = Text(b);
  const std::string head = w.LA0(w.D()) + w.Room();
  if (IsCodeString(a) && IsCodeString(b)) {
    std::string text = head + w.CodeSource(a);
    if (w.Pbp())
      return text + (IsConstPlace(b) ? w.Messg(w.Name("EXCEPTION Concat#CSCS_ADDR ") + tb)
                                     : w.Messg(w.Name("EXCEPTION Concat#CSCS_EA ") + tb));
    return text + (IsConstPlace(b) ? "   Concat#CSCS_ADDR " + tb : "   Concat#CSCS_EA " + tb);
  }
  if (IsCodeString(a) && IsStringPlace(b))
    return head + w.CADDR(a) + w.CopyFirst("Assign#CS") + w.LA1(b) + w.Bare("Concat#CS");
  if (IsStringPlace(a) && IsCodeString(b))
    return head + w.LA1(a) + w.CopyFirst("Assign#SS") + w.CADDR(b) + w.Bare("Concat#SC");
  if (IsCharLiteral(a) && IsCodeString(b))
    return head + w.CADDR(b) + w.OpOrMessg("ConcatChar#CCS " + ta, "EXCEPTION ConcatChar#CCS " + ta);
  if (IsCodeString(a) && IsCharLiteral(b)) {
    // The string's end is written by hand after the message: through POSTINC0 on the 8-bit
    // devices, through w12 on the 16-bit ones.
    const std::string end = w.Allied16() ? std::string("   @ mov #0, w0") + NL + "   @ mov.b w0, [w12]"
                                         : std::string("   POSTINC0 = 0");
    return head + w.CADDR(a) + w.OpOrMessg("ConcatChar#CSC " + tb, "EXCEPTION ConcatChar#CSC " + tb) + NL +
           end;
  }
  if (IsCharPlace(a) && IsCodeString(b)) return head + w.CADDR(b) + w.Op("ConcatChar#RCS") + w.Args(ta);
  if (IsCodeString(a) && IsCharPlace(b)) return head + w.CADDR(a) + w.Op("ConcatChar#CSR") + w.Args(tb);
  return "   UndefinedConcat ";
}

}  // namespace cv
