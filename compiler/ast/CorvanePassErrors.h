#pragma once
// The declaration pass's production error numbers (159 to 256; 0 to 157 are its terminals, 158
// "not expected"). Each number names the decision point that reports it; the texts are the syntax
// table's (CorvaneSyntaxTexts.h).
namespace cv::passerr {

inline constexpr int kErrFactorExp = 159;
inline constexpr int kErrCexp = 160;
inline constexpr int kErrForControl = 167;
inline constexpr int kErrDoLoop = 168;
inline constexpr int kErrStatDo = 169;
inline constexpr int kErrRelop = 170;
inline constexpr int kErrCaseClause = 171;
inline constexpr int kErrCaseItems = 172;
inline constexpr int kErrSingleIf = 173;
inline constexpr int kErrContinueKind = 174;
inline constexpr int kErrExitKind = 175;
inline constexpr int kErrParamItem = 176;
inline constexpr int kErrTypeCast = 177;
inline constexpr int kErrSystemProc = 178;
inline constexpr int kErrDerefFactor = 179;
inline constexpr int kErrDesignator = 180;
inline constexpr int kErrBinop = 181;
inline constexpr int kErrStatAssignValue = 182;
inline constexpr int kErrStatAssign = 183;
inline constexpr int kErrAssignment = 184;
inline constexpr int kErrStatInterrupt = 187;
inline constexpr int kErrStatLoop = 188;
inline constexpr int kErrStatIf = 189;
inline constexpr int kErrStatCall = 190;
inline constexpr int kErrStatBranch = 191;
inline constexpr int kErrDimBlock = 192;
inline constexpr int kErrStatSingle = 193;
inline constexpr int kErrBlockStat = 194;
inline constexpr int kErrParam = 196;
inline constexpr int kErrFuncBounds = 197;
inline constexpr int kErrFuncBoundsString = 198;
inline constexpr int kErrFormalType = 199;
inline constexpr int kErrFuncType = 202;
inline constexpr int kErrDimTypecast = 203;
inline constexpr int kErrDerefDot = 204;
inline constexpr int kErrDeref = 205;
inline constexpr int kErrInit = 206;
inline constexpr int kErrDimType = 207;
inline constexpr int kErrLocalTypecast = 208;
inline constexpr int kErrLocalDerefDot = 209;
inline constexpr int kErrLocalDeref = 210;
inline constexpr int kErrLocalBounds = 211;
inline constexpr int kErrLocalBoundsString = 212;
inline constexpr int kErrLocalDimType = 213;
inline constexpr int kErrLocalInit = 214;
inline constexpr int kErrStructDerefDot = 215;
inline constexpr int kErrStructDeref = 216;
inline constexpr int kErrBounds = 217;
inline constexpr int kErrBoundsString = 218;
inline constexpr int kErrStructDimType = 219;
inline constexpr int kErrStructDim = 220;
inline constexpr int kErrStructAccess = 221;
inline constexpr int kErrStructItem = 222;
inline constexpr int kErrEnumType = 223;
inline constexpr int kErrTypeNumber = 224;
inline constexpr int kErrEepromAddress = 225;
inline constexpr int kErrNewTypeType = 227;
inline constexpr int kErrConItem = 230;
inline constexpr int kErrDecType = 231;
inline constexpr int kErrLocalConArray = 232;
inline constexpr int kErrLocalConSingle = 233;
inline constexpr int kErrLocalConItem = 234;
inline constexpr int kErrFuseValue = 236;
inline constexpr int kErrFuseAssign = 237;
inline constexpr int kErrFuseSingle = 238;
inline constexpr int kErrSubOrFunc = 240;
inline constexpr int kErrExtSubOrFunc = 241;
inline constexpr int kErrImport = 250;
inline constexpr int kErrAccessDec = 251;
inline constexpr int kErrDecSingle = 253;
inline constexpr int kErrNewline = 254;
inline constexpr int kErrStart = 255;
inline constexpr int kErrNumber = 256;

}  // namespace cv::passerr
