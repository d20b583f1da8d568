// The message tables of the diagnostics (see cASTErrorText.h), one table per kind of message in
// number order, and the texts of the syntax errors.
//
// Design choice: the tables are plain arrays searched one entry after the other; they are short,
// read only when a diagnostic is written, and stay easy to compare with the messages the user
// sees. The terminal names of syntax errors come from the grammar through a source it installs,
// so this unit needs no part of the front end.
#include "compiler/driver/cASTErrorText.h"

#include <array>
#include <utility>

namespace cv {

namespace {

const std::string kSymbolNotExpected = "Symbol not expected";

TSyntaxTerminalSource& TerminalSource() {
  static TSyntaxTerminalSource source;
  return source;
}

// Syntax numbers 0-7: the token classes of the scanner.
constexpr std::array<const char*, 8> kTokenClassTexts = {
    "EOF expected",        "Identifier expected", "String expected",        "Number expected",
    "Hex number expected", "Oct number expected", "Binary number expected", "EOL expected"};

// Syntax numbers 158-256, as ranges of numbers sharing one text.
struct SyntaxRange {
  uint32_t from, to;
  const char* text;
};
constexpr SyntaxRange kSyntaxRanges[] = {
    {158, 158, "Symbol not expected"},
    {185, 191, "Symbol not expected"},
    {193, 198, "Symbol not expected"},
    {200, 201, "Symbol not expected"},
    {226, 226, "Symbol not expected"},
    {235, 235, "Symbol not expected"},
    {239, 239, "Symbol not expected"},
    {242, 249, "Symbol not expected"},
    {255, 256, "Symbol not expected"},
    {159, 166, "Invalid expression"},
    {170, 170, "Invalid expression"},
    {176, 176, "Invalid expression"},
    {179, 180, "Invalid expression"},
    {167, 167, "Invalid FOR control expression"},
    {168, 169, "Invalid DO loop"},
    {171, 171, "Invalid CASE clause"},
    {172, 172, "Invalid CASE item"},
    {173, 173, "Invalid IF statement"},
    {174, 174, "Invalid CONTINUE"},
    {175, 175, "Invalid EXIT"},
    {177, 177, "Invalid type case"},
    {178, 178, "Invalid system procedure"},
    {181, 181, "Invalid binary operation"},
    {182, 184, "Invalid assignment"},
    {192, 192, "Invalid declaration"},
    {203, 209, "Invalid declaration"},
    {211, 213, "Invalid declaration"},
    {215, 225, "Invalid declaration"},
    {227, 234, "Invalid declaration"},
    {236, 238, "Invalid declaration"},
    {240, 241, "Invalid declaration"},
    {251, 251, "Invalid declaration"},
    {253, 253, "Invalid declaration"},
    {199, 199, "Invalid formal type declaration"},
    {202, 202, "Invalid function type"},
    {210, 210, "invalid _dec_deref"},
    {214, 214, "Invalid declaration initialisation"},
    {250, 250, "Invalid import"},
    {252, 252, "Invalid access modifier"},
    {254, 254, "Invalid newline"},
};

struct NumberedText {
  int number;
  const char* text;
};

// General table; numbers 143-147, 159-164 and 188-190 have no text.
constexpr NumberedText kGeneralTexts[] = {
    {0, "Operator not applicable to operand type"},
    {1, "Incompatible types"},
    {2, "Incompatible parameter types"},
    {3, "Invalid parameter expression"},
    {4, "Invalid expression"},
    {5, "Divide by zero"},
    {6, "Identifier not declared"},
    {7, "Label not declared"},
    {8, "Parameter not declared"},
    {9, "Constant value out of range"},
    {10, "Identifier redeclared"},
    {11, "Identifier expected"},
    {12, "Type or alias expected"},
    {13, "Expression expected"},
    {14, "Constant expression expected"},
    {15, "Constant boolean expression expected"},
    {16, "Constant integer expression expected"},
    {17, "Constant expression must be greater than zero"},
    {18, "Constant expression must be positive integer value"},
    {19, "Strings larger than 255 bytes (including line terminator) are not supported"},
    {20, "String bounds too small"},
    {21, "Integer expression expected"},
    {22, "Integer or char expression expected"},
    {23, "Char expected"},
    {24, "Control variable must be integer or char"},
    {25, "Boolean expression expected"},
    {26, "String expression expected"},
    {27, "Constant String expression expected"},
    {28, "String parameter type expected"},
    {29, "String type must be passed by value"},
    {30, "Function must return a string type"},
    {31, "Typecast expression expected"},
    {32, "Invalid constant modifier"},
    {33, "Invalid type"},
    {34, "Invalid variable type"},
    {35, "Invalid constant typecast"},
    {36, "Invalid variable modifier"},
    {37, "Structure declaration is not completely defined"},
    {38, "Invalid absolute address"},
    {39, "Absolute address only allowed for module level declarations"},
    {40, "Absolute address not allowed for bit or boolean types"},
    {41, "Identifier does not has an absolute address"},
    {42, "Cannot alias to an abstract type"},
    {43, "Cannot alias to a variable that is outside a structure declaration"},
    {44, "Type mismatch"},
    {45, "Constant expression violates subrange bounds"},
    {46, "Cannot assign constant to a structure"},
    {47, "Expression is not applicable for alias"},
    {48, "Single variable item expected for absolute address"},
    {49, "Absolute address must be an alias type"},
    {50, "Unable to import namespace"},
    {51, "Unable to open system file"},
    {52, "Import must be a valid module file"},
    {53, "Module identifier expected"},
    {54, "Array type must be passed by reference (ByRef)"},
    {55, "Constant array can only be passed by code reference (ByRefConst)"},
    {56, "This value cannot be passed by reference (ByRef)"},
    {57, "Default value required"},
    {58, "Default parameter must be passed by value (ByVal)"},
    {59, "Formal parameter type cannot be an alias"},
    {60, "Formal alias parameter can only be passed by value (ByVal)"},
    {61, "Formal alias parameter can only be a system register"},
    {62, "Parameter address cannot be equal or overlap previous alias address"},
    {63, "Function return cannot be an alias"},
    {64, "Invalid function return type"},
    {65, "Left side cannot be assigned to"},
    {66, "Structure assignments must be of equal size"},
    {67, "Number of string characters in each array must be the same size"},
    {68, "Array assignments must be of equal size"},
    {69, "Array expression expected"},
    {70, "Constant array expression expected"},
    {71, "Variant array expression expected"},
    {72, "Variant array not allowed here, only external subroutine calls support variant array types"},
    {73, "Invalid variable dereference"},
    {74, "Invalid function dereference"},
    {75, "Invalid typecast"},
    {76, "Unsupported typecast expression"},
    {77, "Invalid typecast (types must be of equal size)"},
    {78, "Invalid typecast (cannot assign to a typecast value)"},
    {79, "Invalid typecast (cast cannot be followed by qualifiers)"},
    {80, "Recursion not supported"},
    {81, "Single array expression expected"},
    {82, "Expression cannot be passed by reference"},
    {83, "Types of actual and formal 'ByRef' or 'ByRefConst' parameters must be identical"},
    {84, "Types of actual and formal 'ByRef' or 'ByRefConst' array parameters must be identical"},
    {85, "Too many parameters"},
    {86, "Not enough parameters"},
    {87, "Invalid number of parameters"},
    {88, "Packed array must be bit or boolean type"},
    {89, "Packed bit arrays cannot be passed by reference (ByRef)"},
    {90, "Unable to perform this command on a packed bit array"},
    {91, "Cannot assign arrays that have been passed by reference (ByRef)"},
    {92, "Arrays with more than one dimension are not supported"},
    {93, "Function or subroutine call expected"},
    {94, "Function or subroutine expected"},
    {95, "Interrupt expected"},
    {96, "Interrupt vector already enabled and in use"},
    {97, "Cannot use enable or disable inside interrupt"},
    {98, "Invalid interrupt priority"},
    {99, "Invalid interrupt vector"},
    {100, "Illegal use of parentheses"},
    {101, "Bit variable expected"},
    {102, "Bit or boolean type not supported"},
    {103, "Bit or byte variable expected"},
    {104, "Integer or floating point expression expected"},
    {105, "Cannot pass event handler"},
    {106, "Cannot pass subroutine"},
    {107, "Cannot pass macro"},
    {108, "Macro symbol not expected"},
    {109, "Macro implementation not found or unable to locate a macro with this number of arguments"},
    {110, "Calling a macro from within a macro is not currently supported."},
    {111, "Invalid macro arguments - one or more macros found in argument list"},
    {112, "Unable to locate a macro with this number of arguments"},
    {113, "Cannot pass interrupt routine"},
    {114, "SYSTEM ERROR"},
    {115, "SYSTEM ERROR : Working register allocation failure"},
    {116, "Invalid EXIT statement"},
    {117, "A continue statement can only be used inside a WHILE, FOR or DO loop"},
    {118, "Cannot goto a label outside the current sub, function or module"},
    {119, "Label expected"},
    {120, "Unexpected modifier expression"},
    {121, "Invalid modifier"},
    {122, "Unable to locate matching parameter type"},
    {123, "Parameter must be a microcontroller system port"},
    {124, "Parameter must be a single port pin"},
    {125, "Parameter mismatch between event and event handler"},
    {126, "Constant integer or unsigned expression expected"},
    {127, "Number of elements differs from declaration"},
    {128, "Constant expression differs from declaration type"},
    {129, "Cannot use constant as subroutine parameter"},
    {130, "Invalid option"},
    {131, "Option range must be of the same type"},
    {132, "Duplicate option"},
    {133, "Device does not support EEPROM"},
    {134, "Data extends beyond supported EEPROM size"},
    {135, "Expression overwrites previous EEPROM location"},
    {136, "Invalid call to a non access frame subroutine or function"},
    {137, "Managed interrupt cannot use access frame"},
    {138, "Register promotion size is too large"},
    {139,
     "Cannot promote a register in user source code (try promoting an alias in declaration block instead)"},
    {140, "Invalid module declaration"},
    {141, "SYSTEM ERROR : Invalid library file"},
    {142, "SYSTEM ERROR : Unexpected exception - please contact Ostrale"},
    {148, "Overloaded sub or function with identical parameters already exists"},
    {149, "Overloaded sub or function scope must match previous declaration"},
    {150, "There is no overloaded sub or function that can be called with these arguments"},
    {151, "Unable to determine which overload routine to call, parameter arguments are too ambiguous"},
    {152, "Subroutine identifier expected"},
    {153, "Compound assignment identifier cannot be another compound subroutine"},
    {154, "Subroutine must have at least one formal paramter"},
    {155, "Subroutine cannot have more than one formal parameter"},
    {156, "Cannot context save compound subs"},
    {157, "Cannot context save at the module level, must be inside a sub, function or interrupt"},
    {158, "Cannot make a recursive context save"},
    {165, "Unsatisfied forward declaration"},
    {166, "Circular reference"},
    {167, "Lower array bounds must equal zero"},
    {168, "Statement expression is not part of a WITH statement"},
    {169, "Array as a control variable is not currently supported"},
    {170, "Unable to locate a system library call that implements this feature"},
    {171,
     "Procedure must be declared using 'overloads' because another procedure has been declared using "
     "'overloads'"},
    {172, "RETURN can only be used from within a SUB, FUNCTION or INTERRUPT"},
    {173, "Function return statement requires an expression"},
    {174, "Invalid FOR...NEXT control terminator"},
    {175, "Event parameters are not currently supported"},
    {176, "Unable to make a call to an event handler"},
    {177, "Event handler expected"},
    {178, "Event handler already assigned"},
    {179, "Event handler cannot be declared as inline"},
    {180, "END SELECT expected"},
    {181, "Enumeration expected"},
    {182, "Enumeration types are different"},
    {183, "Subroutine or function argument has not been declared as an enumeration"},
    {184, "This operation is not currently supported for strings passed by constant reference (ByRefConst)"},
    {185, "External sub or function call not found"},
    {186, "This register cannot be used for pointer operations"},
    {187, "This pointer operation is not currently supported"},
    {191, "This pin does not support Analog to Digital Conversion (ADC)"},
    {192, "This command is not available for selected device"},
    {193, "This pin does not support Pulse Width Modulation (PWM)"},
    {194, "System error - REG0 not found"},
    {195, "Device not supported"},
    {196, "This toolsuite does not support external calls"},
    // Limits of our own, past which a text is not compiled: a parser's nesting and the length of a
    // string built while preprocessing or folding.
    {197, "Nesting too deep (more than 256 levels)"},
    {198, "String constant too long (more than 65536 characters)"},
};

constexpr NumberedText kSystemTexts[] = {
    {51, "Unable to open system file"},
    {140, "Keyword 'MODULE' expected but not found"},
    {141, "SYSTEM ERROR : Invalid library file"},
    {143, "Program variable allocation exceeds device maximum"},
    {144, "No more RAM available (64 bytes minimum is reserved for stack)"},
    {146, "Program access RAM allocation exceeds device maximum"},
    {147, "Header declaration (#variable or #const) should be of type ordinal"},
    {190, "Dodevurer core does not match target device core"},
    {195, "Device not supported"},
};

const char* Find(const NumberedText* table, size_t count, int number) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].number == number) return table[i].text;
  return nullptr;
}

template <size_t N>
std::string Lookup(const NumberedText (&table)[N], int number) {
  const char* text = Find(table, N, number);
  return text ? std::string(text) : std::string();
}

}  // namespace

void SetSyntaxTerminalSource(TSyntaxTerminalSource source) {
  TerminalSource() = std::move(source);
}

bool HasSyntaxTerminalSource() {
  return static_cast<bool>(TerminalSource());
}

std::string SyntaxErrorText(uint32_t number) {
  if (number < kTokenClassTexts.size()) return kTokenClassTexts[number];
  if (number <= 157) {
    const TSyntaxTerminalSource& source = TerminalSource();
    std::string terminal = source ? source(number) : std::string();
    if (terminal.empty()) return kSymbolNotExpected;
    return "\"" + terminal + "\" expected";
  }
  for (const SyntaxRange& r : kSyntaxRanges)
    if (number >= r.from && number <= r.to) return r.text;
  return kSymbolNotExpected;
}

std::string GeneralErrorText(int number) {
  return Lookup(kGeneralTexts, number);
}

std::string SemanticErrorText(int number, std::string_view extra) {
  std::string text = GeneralErrorText(number);
  if (!extra.empty()) {
    text += " : ";
    text += extra;
  }
  return text;
}

std::string SystemErrorText(int number, std::string_view text) {
  switch (number) {
    case 188:
      return std::string(text) + " is not aligned to Word (16 bit) boundary";
    case 189:
      return std::string(text) + " is not aligned to Long Word (32 bit) boundary";
    default:
      return Lookup(kSystemTexts, number);
  }
}

std::string FileErrorText(int number, std::string_view file) {
  switch (number) {
    case 51:
      return "Unable to open system file";
    case 121:
      return "Invalid modifier : " + std::string(file);
    default:
      return std::string();
  }
}

std::string TypeErrorText(int kind) {
  switch (kind) {
    case 1:
      return "Incompatible types";
    case 2:
      return "Incompatible parameter types";
    case 3:
      return "Invalid parameter expression";
    case 150:
      return "There is no overloaded sub or function that can be called with these arguments";
    default:
      return std::string();
  }
}

std::string MessageKindText(int kind, std::string_view name) {
  const std::string n(name);
  switch (kind) {
    case 0:
      return "Identifier '" + n + "' is declared but never used";
    case 1:
      return "Value assigned to '" + n + "' is never used";
    case 2:
      return "This pin is digital IO only, subroutine call has been eliminated during compilation";
    default:
      return std::string();
  }
}

std::string WarningKindText(int kind, std::string_view name) {
  const std::string n(name);
  std::string text;
  switch (kind) {
    case 0:
      text = "Ensure that the number of string characters for both arrays are the same size";
      break;
    case 1:
      return "Variable '" + n + "' might not have been initialized";
    case 2:
      return "Return value of function '" + n + "' might be undefined";
    case 3:
      return "Return string of function '" + n + "' might not have been dimensioned";
    case 4:
      return "String '" + n + "' may not have been dimensioned correctly";
    case 5:
      text = "Low interrupt explicitly defined, option PROG_ISR_LO will be ignored";
      break;
    case 6:
      text = "High interrupt explicitly defined, option PROG_ISR_HI will be ignored";
      break;
    case 7:
      text = "This pin does not support Analog to Digital Conversion (ADC)";
      break;
    default:
      break;
  }
  if (!n.empty()) text += " : " + n;
  return text;
}

}  // namespace cv
