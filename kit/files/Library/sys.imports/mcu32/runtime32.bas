' Run-time routines the compiler calls for operators and conversions where the selected
' toolsuite has no code of its own. Each family is declared only when the toolsuite's mode asks
' for library routines: reals in the "microchip" or "ieee" mode, signed or unsigned integers in
' the "library" mode. The routines are the toolsuite's own; the program's code generation
' includes their library when one of them is used. The real routines are C functions of the
' toolsuite's run-time (its Math folder), named after each declaration; their reals are the 32
' bits of the mode's format.
Module Runtime32

#if _dodevurer_fp = "microchip" orelse _dodevurer_fp = "ieee" then
Public External Function __fpadd(pLeft As Single, pRight As Single) As Single "__cv_fpadd"
Public External Function __fpsub(pLeft As Single, pRight As Single) As Single "__cv_fpsub"
Public External Function __fpmul(pLeft As Single, pRight As Single) As Single "__cv_fpmul"
Public External Function __fpdiv(pLeft As Single, pRight As Single) As Single "__cv_fpdiv"
Public External Function __fpcomp(pLeft As Single, pRight As Single) As Byte "__cv_fpcomp"
Public External Function __fpexpon(pBase As Single, pExponent As Single) As Single "__cv_fpexpon"
Public External Function __fpitof(pValue As Integer) As Single "__cv_fpitof"
Public External Function __fpftoi(pValue As Single) As Integer "__cv_fpftoi"
' A UInteger of 2^31 or more is no Integer: it converts through the unsigned routines.
Public External Function __fpitof_u(pValue As UInteger) As Single "__cv_fpitof_u"
Public External Function __fpftoi_u(pValue As Single) As UInteger "__cv_fpftoi_u"
#endif

#if _dodevurer_si = "library" then
Public External Function __siadd(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sisub(pLeft As Integer, pRight As Integer) As Integer
Public External Function __simul(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sidiv(pLeft As Integer, pRight As Integer) As Integer
Public External Function __simod(pLeft As Integer, pRight As Integer) As Integer
Public External Function __sicomp(pLeft As Integer, pRight As Integer) As Byte
Public External Function __siexpon(pBase As Integer, pExponent As Integer) As Integer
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
#endif

End Module
