#pragma once
// Numbers as text the way the system's class library writes and reads them, independent of the
// C locale: reals always with ".", 15 significant digits in the general format, FormatFloat
// patterns, and banker's rounding (Delphi's Round). 80-bit extended reals are long double.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Delphi FloatToStr of an Extended: general format, 15 significant digits, "." separator;
// exponent form "1.5E20" / "1E-5" when the exponent is >= 15 or < -4; "NAN", "INF", "-INF".
std::string FloatToStr(long double value);
// FloatToStrF(value, ffGeneral, precision, 0) with the same rules and a given precision.
std::string FloatToStrGeneral(long double value, int precision);
// FloatToStrF(value, ffFixed, 18, digits): fixed notation with the given decimals.
std::string FloatToStrFixed(long double value, int digits);
// FormatFloat: "0" digit, "#" optional digit, "." decimal point, "," thousands, "E+"/"E-"/"e+"/
// "e-" exponent, quoted literals, ";" sections (positive;negative;zero).
std::string FormatFloat(std::string_view pattern, long double value);

// Delphi StrToFloat with "." as separator: blanks trimmed, optional sign, digits with at most one
// ".", optional exponent. Anything else gives nothing.
std::optional<long double> StrToFloat(std::string_view text);

// Banker's rounding (half to even), as Delphi's Round and the FPU default.
long double RoundHalfEven(long double value);
int64_t Round(long double value);
// Delphi Trunc.
int64_t Trunc(long double value);

// Delphi IntToHex: upper-case hex, at least digits wide.
std::string IntToHex(uint64_t value, int digits);

}  // namespace plat
