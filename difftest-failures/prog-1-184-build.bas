' difftest seed 1.184, 32-bit reals: microchip
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim v3 As Byte
Dim v4 As SByte
Dim R0 As Byte
Dim F0 As Byte
Sub Main()
   v3 = 49
   v4 = (-51)
   If (CSng(v3) + v4) <> 78.25 Then
      R0 = 1
   Else
      R0 = 2
   End If
   If (CSng(49) + (-51)) <> 78.25 Then
      F0 = 1
   Else
      F0 = 2
   End If
End Sub
