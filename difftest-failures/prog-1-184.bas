' difftest seed 1.184, 32-bit reals: microchip
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim v2 As Integer
Dim v3 As Byte
Dim v4 As SByte
Dim v5 As UShort
Dim R0 As Byte
Dim R1 As Single
Dim F1 As Single
Dim R2 As Integer
Dim F2 As Integer
Dim R3 As Short
Dim F3 As Short
Dim R4 As Short
Dim F4 As Short
Dim R5 As UInteger
Dim F5 As UInteger
Dim R6 As Byte
Dim F6 As Byte
Sub Main()
   v2 = 100
   v3 = 49
   v4 = (-51)
   v5 = 12576
   Select v3
   Case 47
      R0 = 1
   Case 48
      R0 = 2
   Case 49
      R0 = 3
   Case Else
      R0 = 9
   End Select
   R1 = 22.0
   F1 = 22.0
   R2 = -(7)
   F2 = -(7)
   R3 = v5
   F3 = 12576
   R4 = (v2 Mod v4)
   F4 = (100 Mod (-51))
   R5 = ((23707 Xor 14174) * (v2 Or 18118))
   F5 = ((23707 Xor 14174) * (100 Or 18118))
   If ((CSng(v3) + v4) * -(((-96.75) + 22.5))) <> -(78.25) Then
      R6 = 1
   Else
      R6 = 2
   End If
   If ((CSng(49) + (-51)) * -(((-96.75) + 22.5))) <> -(78.25) Then
      F6 = 1
   Else
      F6 = 2
   End If
End Sub
