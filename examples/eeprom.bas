' EEPROM data: a table placed in the data EEPROM when the chip is programmed, read back byte
' by byte through the EEPROM registers and printed on the serial port.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

EEPROM(0) = {3, 1, 4, 1, 5, 9, 2, 6}

' One byte of the data EEPROM.
Function ReadEEPROM(pAddress As Byte) As Byte
   EEADR = pAddress
   EECON1 = 0
   EECON1.0 = 1
   ReadEEPROM = EEDATA
End Function

Sub Main()
   Dim Address As Byte
   OSCCON = $72
   Open()
   For Address = 0 To 7
      Show("EEPROM", ReadEEPROM(Address))
   Next
End Sub
