' Commands the 16-bit toolsuites expand themselves, declared as routines without a body: the
' compiler recognises a call of one by its name and checks its arguments as the command requires.
' The peripheral operations serve every 16-bit toolsuite; the classic BASIC commands are the
' allied 16-bit suite's own, so only that toolsuite sees them.
Module Commands16

Public External Sub PPSLock()
Public External Sub PPSUnlock()
Public External Sub AnalogReference(pReference As Byte)
Public External Function AnalogRead(pPin As Bit) As UShort
Public External Sub SetDigital(pPin As Bit)
Public External Sub SetAnalog(pPin As Bit)
Public External Sub EnablePWM(pPin As Bit)
Public External Sub DisablePWM(pPin As Bit)
Public External Sub SetDuty(pPin As Bit, pDuty As UShort)

#if _compiler = "gds" then
' The allied 16-bit suite: the commands of every BASIC back end, in its function forms, and its
' own commands.
Public External Sub ADCIN(pChannel As Byte, ByRef pResult As UShort)
Public External Function Button(pPin As Bit, pDown As Byte, pDelay As Byte, pRate As Byte, pAction As Byte) As Boolean
Public External Sub Clear()
Public External Sub Stop()
Public External Sub Count(pPin As Bit, pPeriod As UShort, ByRef pResult As UShort)
Public External Sub Swap(ByRef pLeft As UInteger, ByRef pRight As UInteger)
Public External Sub DTMFOut(pPin As Bit, pTones As Byte)
Public External Sub FreqOut(pPin As Bit, pPeriod As UShort, pFrequencies As UShort)
Public External Sub Sound(pPin As Bit, pNotes As Byte)
Public External Sub HPWM(pChannel As Byte, pDuty As UShort, pFrequency As UInteger)
Public External Sub RCTime(pPin As Bit, pState As Byte, ByRef pResult As UShort)
Public External Sub PulsIn(pPin As Bit, pState As Byte, ByRef pResult As UShort)
Public External Sub PulsOut(pPin As Bit, pPeriod As UShort)
Public External Sub PWM(pPin As Byte, pDuty As Byte, pCycles As UShort)
Public External Sub Sleep(pPeriod As UShort)
Public External Sub Random(ByRef pValue As UShort)
Public External Sub Reverse(pPin As Bit)
Public External Function Abs(pValue As Integer) As Integer
Public External Function DCD(pBit As Byte) As UInteger
Public External Function NCD(pValue As UInteger) As Byte
Public External Function Cos(pAngle As Byte) As Byte
Public External Function Sin(pAngle As Byte) As Byte
Public External Function Sqr(pValue As UInteger) As UShort
Public External Function Dig(pValue As UInteger, pDigit As Byte) As Byte
Public External Function Rev(pValue As UInteger, pBits As Byte) As UInteger
Public External Function Min(pLeft As Integer, pRight As Integer) As Integer
Public External Function Max(pLeft As Integer, pRight As Integer) As Integer
Public External Function LookDown(pValue As UShort, pList As UShort) As Byte
Public External Function LookUp(pIndex As Byte, pList As UShort) As UShort
Public External Function Pot(pPin As Bit, pScale As Byte) As Byte
Public External Function ADIN(pChannel As Byte) As UShort
Public External Function Inkey() As Byte
Public External Function Counter(pPin As Bit, pPeriod As UShort) As UShort
Public External Function LookDownL(pValue As UInteger, pList As UInteger) As Byte
Public External Function LookUpL(pIndex As Byte, pList As UInteger) As UInteger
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

End Module
