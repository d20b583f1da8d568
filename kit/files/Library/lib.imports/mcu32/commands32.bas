' Commands the 32-bit toolsuites expand themselves: the peripheral operations, declared as
' routines without a body. The compiler recognises a call of one by its name, checks its
' arguments as the command requires and writes the device's registers itself.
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

End Module
