' Run-time routines the compiler calls for operators and conversions where the selected
' toolsuite has no code of its own. Each family is declared only when the toolsuite's mode asks
' for library routines: reals in the "microchip" or "ieee" mode, signed or unsigned integers in
' the "library" mode. The routines are the toolsuite's own; the program's code generation
' includes their library when one of them is used. For the C toolsuites the real routines are C
' functions of the toolsuite's run-time (its Math folder), named after each declaration; their
' reals are the 32 bits of the mode's format.
Module Runtime16

#if (_dodevurer_fp = "microchip" orelse _dodevurer_fp = "ieee") andalso _compiler = "gcc" then
Public External Function __fpadd(pLeft As Single, pRight As Single) As Single "__cv_fpadd"
Public External Function __fpsub(pLeft As Single, pRight As Single) As Single "__cv_fpsub"
Public External Function __fpmul(pLeft As Single, pRight As Single) As Single "__cv_fpmul"
Public External Function __fpdiv(pLeft As Single, pRight As Single) As Single "__cv_fpdiv"
Public External Function __fpcomp(pLeft As Single, pRight As Single) As Byte "__cv_fpcomp"
Public External Function __fpexpon(pBase As Single, pExponent As Single) As Single "__cv_fpexpon"
Public External Function __fpitof(pValue As Integer) As Single "__cv_fpitof"
Public External Function __fpftoi(pValue As Single) As Integer "__cv_fpftoi"
#endif

#if (_dodevurer_fp = "microchip" orelse _dodevurer_fp = "ieee") andalso _compiler <> "gcc" then
' The allied 16-bit suite calls its own routines by these names.
Public External Function __fpadd(pLeft As Single, pRight As Single) As Single
Public External Function __fpsub(pLeft As Single, pRight As Single) As Single
Public External Function __fpmul(pLeft As Single, pRight As Single) As Single
Public External Function __fpdiv(pLeft As Single, pRight As Single) As Single
Public External Function __fpcomp(pLeft As Single, pRight As Single) As Byte
Public External Function __fpexpon(pBase As Single, pExponent As Single) As Single
Public External Function __fpitof(pValue As Integer) As Single
Public External Function __fpftoi(pValue As Single) As Integer
#endif

#if _dodevurer_fp <> "microchip" andalso _dodevurer_fp <> "ieee" then
' The power operator of reals in the toolsuite's own format. A whole exponent (0 gives 1 for
' every base) multiplies by repeated squaring, exact wherever the products are, and a negative
' one takes the reciprocal; any other exponent needs a positive finite base and goes through the
' base-2 logarithm and power (2 ^ (y * log2 x), the mantissa's logarithm by the series of atanh,
' the fraction's power by that of exp); a zero or negative base with a broken exponent has no
' real result, and gives 0, as a not-a-number does.
Public Function __fpexpon(pBase As Single, pExponent As Single) As Single
   Dim Answer As Single
   Dim Factor As Single
   Dim Whole As Integer
   Dim Rest As UInteger
   Dim Copy As Single
   Dim Mantissa As Single
   Dim Octaves As Integer
   Dim Ratio As Single
   Dim Ratio2 As Single
   Dim Series As Single
   Dim Term As Single
   Dim K As Byte
   Answer = 1.0
   Whole = 0
   If pExponent >= -2147483648.0 And pExponent < 2147483648.0 Then
      Whole = pExponent
   End If
   If pExponent = 0.0 Then
      Answer = 1.0
   ElseIf CSng(Whole) = pExponent Then
      Rest = Whole
      If Whole < 0 Then
         Rest = 0 - Rest
      End If
      Factor = pBase
      While Rest <> 0
         If (Rest And 1) <> 0 Then
            Answer = Answer * Factor
         End If
         Factor = Factor * Factor
         Rest = Rest >> 1
      End While
      If Whole < 0 Then
         Answer = 1.0 / Answer
      End If
   Else
      Answer = 0.0
      Copy = pBase
      ' A finite base leaves 0 when it is taken from itself, an infinite one a not-a-number.
      If pBase > 0.0 And pBase - Copy = 0.0 Then
         ' log2 x = Octaves + log2 Mantissa, the mantissa within (sqrt(2) / 2, sqrt(2)].
         Mantissa = pBase
         Octaves = 0
         While Mantissa > 1.41421356
            Mantissa = Mantissa * 0.5
            Octaves = Octaves + 1
         End While
         While Mantissa + Mantissa <= 1.41421356
            Mantissa = Mantissa * 2.0
            Octaves = Octaves - 1
         End While
         Ratio = (Mantissa - 1.0) / (Mantissa + 1.0)
         Ratio2 = Ratio * Ratio
         Series = Ratio * (2.0 + Ratio2 * (0.666666667 + Ratio2 * (0.4 + Ratio2 * (0.285714286 + Ratio2 * 0.222222222))))
         Series = (CSng(Octaves) + Series * 1.44269504) * pExponent
         ' 2 ^ Series: the whole part (Octaves, rounded down) by halving or doubling, the
         ' fraction by the series of exp. Beyond 2 ^ 128 the value overflows as 2 ^ 128 does.
         If Series > 128.0 Then
            Series = 128.0
         End If
         If Series >= -150.0 And Series <= 128.0 Then
            Octaves = Series
            If CSng(Octaves) > Series Then
               Octaves = Octaves - 1
            End If
            Ratio = (Series - CSng(Octaves)) * 0.693147181
            Term = 1.0
            Answer = 1.0
            For K = 1 To 9
               Term = Term * (Ratio / CSng(K))
               Answer = Answer + Term
            Next
            While Octaves > 0
               Answer = Answer * 2.0
               Octaves = Octaves - 1
            End While
            While Octaves < 0
               Answer = Answer * 0.5
               Octaves = Octaves + 1
            End While
         End If
      End If
   End If
   __fpexpon = Answer
End Function
#endif

' Repeated squaring in 32 bits for the power operators of whole numbers: the products wrap as
' UInteger arithmetic does, and an exponent of 0 gives 1.
Function __cvsquarings(pBase As UInteger, pExponent As UInteger) As UInteger
   Dim Result As UInteger
   Dim Square As UInteger
   Dim Count As UInteger
   Result = 1
   Square = pBase
   Count = pExponent
   While Count <> 0
      If (Count And 1) <> 0 Then
         Result = Result * Square
      End If
      Count = Count >> 1
      If Count <> 0 Then
         Square = Square * Square
      End If
   End While
   __cvsquarings = Result
End Function

#if _dodevurer_si = "library" then
Public External Function __siadd(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sisub(pLeft As Integer, pRight As Integer) As Integer
Public External Function __simul(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sidiv(pLeft As Integer, pRight As Integer) As Integer
Public External Function __simod(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sicomp(pLeft As Integer, pRight As Integer) As Byte
Public External Function __siexpon(pBase As Integer, pExponent As Integer) As Integer
#else
' The power operator of signed operands: a whole exponent of 0 or more squares as the unsigned
' routine does (the bits of a two's-complement product are those of the unsigned one, so the
' result wraps at 32 bits); a negative exponent leaves no whole part of 1 / x ^ n except for
' x = 1 (1) and x = -1 (1 or -1 by the exponent's parity), so every other base gives 0.
Public Function __siexpon(pBase As Integer, pExponent As Integer) As Integer
   Dim Result As UInteger
   If pExponent < 0 Then
      Result = 0
      If pBase = 1 Then
         Result = 1
      ElseIf pBase = -1 Then
         Result = 1
         If (pExponent And 1) <> 0 Then
            Result = $FFFFFFFF
         End If
      End If
   Else
      Result = __cvsquarings(CUInt(pBase), CUInt(pExponent))
   End If
   __siexpon = Result
End Function
#endif

#if _dodevurer_ui = "library" then
Public External Function __uiadd(pLeft As UInteger, pRight As UInteger) As UInteger
Public External Function __uisub(pLeft As UInteger, pRight As UInteger) As UInteger
Public External Function __uimul(pLeft As UInteger, pRight As UInteger) As UInteger
Public External Function __uidiv(pLeft As UShort, pRight As UShort) As UShort
Public External Function __uimod(pLeft As UShort, pRight As UShort) As UShort
Public External Function __uicomp(pLeft As UShort, pRight As UShort) As Byte
Public External Function __uiexpon(pBase As UInteger, pExponent As UInteger) As UInteger
Public External Function __uidiv32(pLeft As UInteger, pRight As UInteger) As UInteger
Public External Function __uimod32(pLeft As UInteger, pRight As UInteger) As UInteger
Public External Function __uicomp32(pLeft As UInteger, pRight As UInteger) As Byte
#else
' The power operator of unsigned operands: repeated squaring in 32 bits, whose products wrap as
' UInteger arithmetic does (2 ^ 32 is 0); x ^ 0 is 1, 0 ^ 0 included.
Public Function __uiexpon(pBase As UInteger, pExponent As UInteger) As UInteger
   __uiexpon = __cvsquarings(pBase, pExponent)
End Function
#endif

' ---- conversions between strings and numbers ----------------------------------------------------
' CStr of a Boolean, a whole number or a real, and the casts of a String to a whole type, a real
' and a Boolean call these routines in every mode. They are BASIC, so every road runs the same
' steps; a program that converts nothing gets no code from them.
'
' Texts written:
' - a whole number in decimal, "-" before a negative one, no blanks ("0", "-2147483648");
' - a Boolean as "True" or "False";
' - a real with at most 7 significant digits, the last one rounded, trailing zeros dropped:
'   plain ("0", "1.25", "-0.001", "1234567") when its leading digit lies between the 10^-5 and
'   the 10^6 place, else with an exponent ("1.5E7", "-2.5E-6", "3E38"). Every road's Single,
'   the PIC18's 32-bit format too, holds 24 bits of mantissa (about 7.2 digits), and the text is
'   made with the road's own real operations: the value is scaled into 7 whole digits by powers
'   of ten of up to 10^10, which are exact reals, so a value whose leading digit lies within ten
'   places of the 10^6 place (1E-4 to 1E16) is rounded once on its way to the 7 digits; a value
'   farther out is rounded once more for every ten places, and its last digit may be one off
'   ("9.999999E37" for 1E38, "3.402824E38" for the largest Single). The PIC18's real routines
'   round in their own way, so such a last digit may differ there from the 32-bit road's. A
'   Double is written through a Single.
' Texts read (the cast's argument, a String variable or a text in quotes):
' - blanks first, then an optional "+" or "-", then decimal digits; reading stops at the first
'   other character; no digit (an empty text, "abc") reads as 0;
' - a whole number wraps to the width of the cast's type as the arithmetic does: "99999" into a
'   Byte is 159, "-45" into a Byte is 211, into an SByte -45, "2" into a Bit 0; the sized
'   routines ("_01", "_08", "_16", "_32") give the cast the type's own width and type, the
'   unsized ones serve any other width;
' - a real may have a fraction after "." and an exponent after "E" or "e" (with its own sign);
'   the first 9 significant digits count, the rest only for the place of the point;
' - a Boolean is True for a text that begins (after blanks) with "true" in any case, False for
'   one that begins with "false", else True when the whole number read is not 0.
' A text longer than 24 characters in quotes is read up to its 24th character. One character
' in quotes is a Char, not a text: its cast gives its code. A cast reads its text by reference, so
' a join or a function result is put in a variable first.

' The whole number at the start of a text: its value modulo 2^32, a negative one as its two's
' complement.
Function __cvreadwhole(ByRef pText As String) As UInteger
   Dim i As Byte
   Dim c As Byte
   Dim v As UInteger
   Dim negative As Boolean
   v = 0
   i = 0
   negative = False
   c = CByte(pText(0))
   While c = 32
      i = i + 1
      c = CByte(pText(i))
   End While
   If c = 45 Then
      negative = True
   End If
   If c = 45 Or c = 43 Then
      i = i + 1
      c = CByte(pText(i))
   End If
   While c >= 48 And c <= 57
      v = v * 10 + (c - 48)
      i = i + 1
      c = CByte(pText(i))
   End While
   If negative Then
      v = 0 - v
   End If
   __cvreadwhole = v
End Function

Public Overloads Function __strtoui_08(ByRef pText As String) As Byte
   __strtoui_08 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtoui_08(ByRefConst pText As String) As Byte
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtoui_08 = __cvreadwhole(text)
End Function
Public Overloads Function __strtoui_16(ByRef pText As String) As UShort
   __strtoui_16 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtoui_16(ByRefConst pText As String) As UShort
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtoui_16 = __cvreadwhole(text)
End Function
Public Overloads Function __strtoui_32(ByRef pText As String) As UInteger
   __strtoui_32 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtoui_32(ByRefConst pText As String) As UInteger
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtoui_32 = __cvreadwhole(text)
End Function
Public Overloads Function __strtosi_08(ByRef pText As String) As SByte
   __strtosi_08 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtosi_08(ByRefConst pText As String) As SByte
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtosi_08 = __cvreadwhole(text)
End Function
Public Overloads Function __strtosi_16(ByRef pText As String) As Short
   __strtosi_16 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtosi_16(ByRefConst pText As String) As Short
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtosi_16 = __cvreadwhole(text)
End Function
Public Overloads Function __strtosi_32(ByRef pText As String) As Integer
   __strtosi_32 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtosi_32(ByRefConst pText As String) As Integer
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtosi_32 = __cvreadwhole(text)
End Function

' A Bit keeps the lowest bit; the unsized forms serve a whole type of any other width.
Public Overloads Function __strtoui_01(ByRef pText As String) As Bit
   __strtoui_01 = __cvreadwhole(pText)
End Function
Public Overloads Function __strtoui_01(ByRefConst pText As String) As Bit
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtoui_01 = __cvreadwhole(text)
End Function
Public Overloads Function __strtoui(ByRef pText As String) As UInteger
   __strtoui = __cvreadwhole(pText)
End Function
Public Overloads Function __strtoui(ByRefConst pText As String) As UInteger
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtoui = __cvreadwhole(text)
End Function
Public Overloads Function __strtosi(ByRef pText As String) As Integer
   __strtosi = __cvreadwhole(pText)
End Function
Public Overloads Function __strtosi(ByRefConst pText As String) As Integer
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtosi = __cvreadwhole(text)
End Function

Function __cvreadbool(ByRef pText As String) As Boolean
   Dim i As Byte
   Dim k As Byte
   Dim c As Byte
   Dim word As String(6)
   Dim r As Boolean
   r = __cvreadwhole(pText) <> 0
   i = 0
   c = CByte(pText(0))
   While c = 32
      i = i + 1
      c = CByte(pText(i))
   End While
   word = ""
   k = 0
   While c <> 0 And k < 5
      If c >= 65 And c <= 90 Then
         c = c + 32
      End If
      word = word + CChar(c)
      k = k + 1
      If k = 4 And word = "true" Then
         r = True
      End If
      If k = 5 And word = "false" Then
         r = False
      End If
      i = i + 1
      c = CByte(pText(i))
   End While
   __cvreadbool = r
End Function

Public Overloads Function __strtobool(ByRef pText As String) As Boolean
   __strtobool = __cvreadbool(pText)
End Function
Public Overloads Function __strtobool(ByRefConst pText As String) As Boolean
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtobool = __cvreadbool(text)
End Function

Public Function __booltostr(pValue As Boolean) As String(6)
   If pValue Then
      __booltostr = "True"
   Else
      __booltostr = "False"
   End If
End Function

Public Function __uitostr(pValue As UInteger) As String(12)
   Dim text As String(12)
   Dim v As UInteger
   Dim d As Byte
   v = pValue
   text = ""
   Do
      d = v Mod 10
      v = v / 10
      text = CChar(d + 48) + text
   Loop Until v = 0
   __uitostr = text
End Function

Public Function __sitostr(pValue As Integer) As String(12)
   Dim v As UInteger
   If pValue < 0 Then
      v = 0 - pValue
      __sitostr = "-" + __uitostr(v)
   Else
      v = pValue
      __sitostr = __uitostr(v)
   End If
End Function

' A real as text: see the forms above.
Public Function __fptostr(pValue As Single) As String(16)
   Dim text As String(16)
   Dim digits As String(12)
   Dim x As Single
   Dim y As Single
   Dim scale As Single
   Dim m As UInteger
   Dim e As Short
   Dim p As Short
   Dim k As Byte
   Dim i As Byte
   x = pValue
   text = ""
   If x < 0 Then
      text = "-"
      x = -x
   End If
   If x = 0 Then
      __fptostr = "0"
   Else
      ' Seven digits before the point: x * 10^e is the value. The decades are counted on a copy;
      ' x itself is scaled by powers of ten of up to 10^10, which are exact reals, so that it
      ' rounds once per ten decades, and the count is mended at a decade's edge.
      y = x
      e = 0
      While y >= 10000000.0
         y = y / 10.0
         e = e + 1
      End While
      While y < 1000000.0
         y = y * 10.0
         e = e - 1
      End While
      p = e
      While p <> 0
         scale = 1.0
         k = 0
         While p > 0 And k < 10
            scale = scale * 10.0
            p = p - 1
            k = k + 1
         End While
         While p < 0 And k < 10
            scale = scale * 10.0
            p = p + 1
            k = k + 1
         End While
         If e > 0 Then
            x = x / scale
         Else
            x = x * scale
         End If
      End While
      If x >= 10000000.0 Then
         x = x / 10.0
         e = e + 1
      End If
      If x < 1000000.0 Then
         x = x * 10.0
         e = e - 1
      End If
      ' Rounded to the nearest whole number: x + 0.5 would round once more, at the real's
      ' own precision.
      m = x
      y = m
      If x - y >= 0.5 Then
         m = m + 1
      End If
      If m >= 10000000 Then
         m = m / 10
         e = e + 1
      End If
      k = 7
      While k > 1 And m Mod 10 = 0
         m = m / 10
         k = k - 1
         e = e + 1
      End While
      digits = __uitostr(m)
      ' The place of the leading digit.
      p = e + k - 1
      If p >= 7 Or p < -5 Then
         text = text + digits(0)
         If k > 1 Then
            text = text + "."
            For i = 1 To k - 1
               text = text + digits(i)
            Next
         End If
         text = text + "E" + __sitostr(p)
      ElseIf e >= 0 Then
         text = text + digits
         While e > 0
            text = text + "0"
            e = e - 1
         End While
      ElseIf p >= 0 Then
         For i = 0 To p
            text = text + digits(i)
         Next
         text = text + "."
         For i = p + 1 To k - 1
            text = text + digits(i)
         Next
      Else
         text = text + "0."
         While p < -1
            text = text + "0"
            p = p + 1
         End While
         text = text + digits
      End If
      __fptostr = text
   End If
End Function

' The real at the start of a text: see the forms above.
Function __cvreadreal(ByRef pText As String) As Single
   Dim i As Byte
   Dim c As Byte
   Dim n As Byte
   Dim m As UInteger
   Dim e As Short
   Dim x As Short
   Dim negative As Boolean
   Dim negativeExponent As Boolean
   Dim v As Single
   Dim scale As Single
   m = 0
   n = 0
   e = 0
   i = 0
   negative = False
   c = CByte(pText(0))
   While c = 32
      i = i + 1
      c = CByte(pText(i))
   End While
   If c = 45 Then
      negative = True
   End If
   If c = 45 Or c = 43 Then
      i = i + 1
      c = CByte(pText(i))
   End If
   While c >= 48 And c <= 57
      If n < 9 Then
         m = m * 10 + (c - 48)
         If m <> 0 Then
            n = n + 1
         End If
      Else
         e = e + 1
      End If
      i = i + 1
      c = CByte(pText(i))
   End While
   If c = 46 Then
      i = i + 1
      c = CByte(pText(i))
      While c >= 48 And c <= 57
         If n < 9 Then
            m = m * 10 + (c - 48)
            e = e - 1
            If m <> 0 Then
               n = n + 1
            End If
         End If
         i = i + 1
         c = CByte(pText(i))
      End While
   End If
   If c = 69 Or c = 101 Then
      i = i + 1
      c = CByte(pText(i))
      negativeExponent = False
      If c = 45 Then
         negativeExponent = True
      End If
      If c = 45 Or c = 43 Then
         i = i + 1
         c = CByte(pText(i))
      End If
      x = 0
      While c >= 48 And c <= 57
         If x < 1000 Then
            x = x * 10 + (c - 48)
         End If
         i = i + 1
         c = CByte(pText(i))
      End While
      If negativeExponent Then
         e = e - x
      Else
         e = e + x
      End If
   End If
   v = m
   If m <> 0 Then
      ' Powers of ten up to 10^10 are exact reals: one division or multiplication by them
      ' rounds once.
      While e > 0
         scale = 1.0
         While e > 0 And scale < 10000000000.0
            scale = scale * 10.0
            e = e - 1
         End While
         v = v * scale
      End While
      While e < 0
         scale = 1.0
         While e < 0 And scale < 10000000000.0
            scale = scale * 10.0
            e = e + 1
         End While
         v = v / scale
      End While
   End If
   If negative Then
      v = -v
   End If
   __cvreadreal = v
End Function

Public Overloads Function __strtofp(ByRef pText As String) As Single
   __strtofp = __cvreadreal(pText)
End Function
Public Overloads Function __strtofp(ByRefConst pText As String) As Single
   Dim text As String(25)
   Dim i As Byte
   Dim c As Byte
   text = ""
   i = 0
   c = CByte(pText(0))
   While c <> 0 And i < 24
      text = text + CChar(c)
      i = i + 1
      c = CByte(pText(i))
   End While
   __strtofp = __cvreadreal(text)
End Function

End Module
