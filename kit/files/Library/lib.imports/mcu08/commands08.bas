' Commands the 8-bit toolsuites expand themselves. They are declared as routines without a body:
' the compiler recognises a call of one by its name and hands it to the toolsuite's own code,
' checking its arguments as the command requires. The classic BASIC commands are the BASIC back
' ends' own (PICBasic PRO, the allied and the sister suites), so only those toolsuites see them;
' the native toolsuites expand the converter read.
Module Commands08

#if _compiler = "pbp" orelse _compiler = "gds" orelse _compiler = "pellion" then
' The commands of every BASIC back end.
Public External Sub ADCIN(pChannel As Byte, ByRef pResult As UShort)
Public External Function Button(pPin As Bit, pDown As Byte, pDelay As Byte, pRate As Byte, pAction As Byte) As Boolean
Public External Sub Clear()
Public External Sub Stop()
Public External Sub Count(pPin As Bit, pPeriod As UShort, ByRef pResult As UShort)
Public External Sub Swap(ByRef pLeft As UInteger, ByRef pRight As UInteger)
Public External Sub DTMFOut(pPin As Bit, pTones As Byte)
Public External Sub FreqOut(pPin As Bit, pPeriod As UShort, pFrequencies As UShort)
Public External Sub Sound(pPin As Bit, pNotes As Byte)
Public External Sub HPWM(pChannel As Byte, pDuty As Byte, pFrequency As UShort)
Public External Sub RCTime(pPin As Bit, pState As Byte, ByRef pResult As UShort)
Public External Sub PulsIn(pPin As Bit, pState As Byte, ByRef pResult As UShort)
Public External Sub PulsOut(pPin As Bit, pPeriod As UShort)
Public External Sub PWM(pPin As Byte, pDuty As Byte, pCycles As UShort)
Public External Sub Sleep(pPeriod As UShort)
Public External Sub Random(ByRef pValue As UShort)
Public External Sub Reverse(pPin As Bit)
Public External Function Abs(pValue As Integer) As Integer
Public External Function DCD(pBit As Byte) As UShort
Public External Function NCD(pValue As UShort) As Byte
Public External Function Cos(pAngle As Byte) As Byte
Public External Function Sin(pAngle As Byte) As Byte
Public External Function Sqr(pValue As UShort) As Byte
Public External Function Dig(pValue As UShort, pDigit As Byte) As Byte
Public External Function Rev(pValue As UShort, pBits As Byte) As UShort
Public External Function Min(pLeft As UShort, pRight As UShort) As UShort
Public External Function Max(pLeft As UShort, pRight As UShort) As UShort
#endif

#if _compiler = "pbp" then
' PICBasic PRO: the statement forms with an output variable, and its own commands.
Public External Sub LookDown(pValue As Byte, pList As Byte, ByRef pResult As Byte)
Public External Sub LookUp(pIndex As Byte, pList As Byte, ByRef pResult As Byte)
Public External Sub LookDown2(pValue As UShort, pList As UShort, ByRef pResult As UShort)
Public External Sub LookUp2(pIndex As Byte, pList As UShort, ByRef pResult As UShort)
Public External Sub Pot(pPin As Bit, pScale As Byte, ByRef pResult As Byte)
Public External Sub ClearWDT()
Public External Sub Pause(pPeriod As UShort)
Public External Sub PauseUS(pPeriod As UShort)
Public External Sub Nap(pPeriod As Byte)
Public External Function ATN(pX As Byte, pY As Byte) As Byte
Public External Function HYP(pX As Byte, pY As Byte) As Byte
#endif

#if _compiler = "gds" orelse _compiler = "pellion" then
' The allied and sister suites: the function forms, and their own commands.
Public External Function LookDown(pValue As Byte, pList As Byte) As Byte
Public External Function LookUp(pIndex As Byte, pList As Byte) As Byte
Public External Function Pot(pPin As Bit, pScale As Byte) As Byte
Public External Function ADIN(pChannel As Byte) As UShort
Public External Function Inkey() As Byte
Public External Function Counter(pPin As Bit, pPeriod As UShort) As UShort
Public External Function LookDownL(pValue As UShort, pList As UShort) As Byte
Public External Function LookUpL(pIndex As Byte, pList As UShort) As UShort
Public External Sub Servo(pPin As Bit, pPulse As UShort)
Public External Sub DelayCS(pPeriod As UShort)
Public External Sub Snooze(pPeriod As Byte)
Public External Sub Seed(pValue As UShort)
Public External Function ACos(pValue As Single) As Single
Public External Function ASin(pValue As Single) As Single
Public External Function ATan(pValue As Single) As Single
Public External Function Exp(pValue As Single) As Single
Public External Function Log(pValue As Single) As Single
Public External Function Log10(pValue As Single) As Single
Public External Function Tan(pValue As Single) As Single
Public External Function Pow(pBase As Single, pExponent As Single) As Single
#endif

#if _compiler = "corvane" orelse _compiler = "quorvel" then
Public External Function AnalogRead(pPin As Bit) As UShort
#endif

End Module
