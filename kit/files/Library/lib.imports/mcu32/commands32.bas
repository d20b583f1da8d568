' Commands of the 16- and 32-bit toolsuites: the peripheral operations and the classic commands
' they expand themselves, declared as routines without a body. The compiler recognises a call of
' one by its name and checks its arguments as the command requires.
Module Commands32

Public External Sub PPSLock()
Public External Sub PPSUnlock()
Public External Sub AnalogReference(pReference As Byte)
Public External Function AnalogRead(pPin As Bit) As UShort
Public External Sub SetDigital(pPin As Bit)
Public External Sub SetAnalog(pPin As Bit)
Public External Sub EnablePWM(pPin As Bit)
Public External Sub DisablePWM(pPin As Bit)
Public External Sub SetDuty(pPin As Bit, pDuty As UShort)
Public External Sub Clear()
Public External Sub Stop()
Public External Sub Swap(ByRef pLeft As UInteger, ByRef pRight As UInteger)
Public External Sub Sleep(pPeriod As UShort)
Public External Sub Random(ByRef pValue As UShort)
Public External Sub Reverse(pPin As Bit)
Public External Function Abs(pValue As Integer) As Integer
Public External Function LookDown(pValue As UShort, pList As UShort) As Byte
Public External Function LookUp(pIndex As Byte, pList As UShort) As UShort
Public External Function Dig(pValue As UInteger, pDigit As Byte) As Byte
Public External Function Min(pLeft As Integer, pRight As Integer) As Integer
Public External Function Max(pLeft As Integer, pRight As Integer) As Integer

End Module
