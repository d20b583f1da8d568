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
   Dim Square As UInteger
   Dim Count As UInteger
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
   __uiexpon = Result
End Function
#endif

End Module
