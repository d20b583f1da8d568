#pragma once
// The main parser's production error numbers (159 to 239; 0 to 157 are its terminals, 158 "not
// expected"). Each number names the decision point that reports it.
namespace cv::basicerr {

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
inline constexpr int kErrStatInterrupt = 185;
inline constexpr int kErrStatLoop = 186;
inline constexpr int kErrStatIf = 187;
inline constexpr int kErrStatCall = 188;
inline constexpr int kErrStatBranch = 189;
inline constexpr int kErrDimBlock = 190;
inline constexpr int kErrStatSingle = 191;
inline constexpr int kErrBlockStat = 192;
inline constexpr int kErrParamPassby = 193;
inline constexpr int kErrParamItem2 = 194;
inline constexpr int kErrFuncBoundsString = 195;
inline constexpr int kErrFuncBounds = 196;
inline constexpr int kErrFormalType = 197;
inline constexpr int kErrFuncType = 198;
inline constexpr int kErrDimTypecast = 199;
inline constexpr int kErrDerefDot = 200;
inline constexpr int kErrDeref = 201;
inline constexpr int kErrLocalBoundsString = 202;
inline constexpr int kErrLocalBounds = 203;
inline constexpr int kErrDimType = 204;
inline constexpr int kErrInit = 205;
inline constexpr int kErrReDimTypecast = 206;
inline constexpr int kErrReDerefDot = 207;
inline constexpr int kErrReDeref = 208;
inline constexpr int kErrBoundsString = 209;
inline constexpr int kErrBounds = 210;
inline constexpr int kErrReInit = 211;
inline constexpr int kErrReDimType = 212;
inline constexpr int kErrStructDim = 213;
inline constexpr int kErrStructAccess = 214;
inline constexpr int kErrStructItem = 215;
inline constexpr int kErrEnumType = 216;
inline constexpr int kErrTypeNumber = 217;
inline constexpr int kErrEepromAddress = 218;
inline constexpr int kErrNewTypeType = 219;
inline constexpr int kErrConArray = 220;
inline constexpr int kErrConSingle = 221;
inline constexpr int kErrConItem = 222;
inline constexpr int kErrDecType = 223;
inline constexpr int kErrReConArray = 224;
inline constexpr int kErrReConSingle = 225;
inline constexpr int kErrReConItem = 226;
inline constexpr int kErrFuseValue = 227;
inline constexpr int kErrFuseAssign = 228;
inline constexpr int kErrFuseSingle = 229;
inline constexpr int kErrSubOrFunc = 230;
inline constexpr int kErrExtSubOrFunc = 231;
inline constexpr int kErrInterruptSkip = 232;
inline constexpr int kErrImport = 233;
inline constexpr int kErrAccessDec = 234;
inline constexpr int kErrAccessModifier = 235;
inline constexpr int kErrDecSingle = 236;
inline constexpr int kErrNewline = 237;
inline constexpr int kErrStart = 238;
inline constexpr int kErrNumber = 239;

// Semantic and system numbers the parser itself reports.
inline constexpr int kErrInternal = 114;  // "SYSTEM ERROR" + " : " and what failed

}  // namespace cv::basicerr
