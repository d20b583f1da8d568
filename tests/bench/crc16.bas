' CRC-16 (polynomial $1021, start value $FFFF, bit by bit, high bit first) over a 64-byte
' buffer filled with I * 7 + 1. The CRC is left at $500 (low byte) and $501.
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
Dim Result As Byte Absolute $500
Dim Result2 As Byte Absolute $501
Dim Done As Byte Absolute $50F

Dim Buf(64) As Byte
Dim Crc As Word
Dim W As Word
Dim T As Byte
Dim I As Byte
Dim J As Byte

Sub Main()
   Done = 0
   For I = 0 To 63
      T = I * 7 + 1
      Buf(I) = T
   Next
   Crc = $FFFF
   For I = 0 To 63
      W = Buf(I)
      W = W << 8
      Crc = Crc Xor W
      For J = 0 To 7
         If (Crc And $8000) <> 0 Then
            Crc = Crc << 1
            Crc = Crc Xor $1021
         Else
            Crc = Crc << 1
         End If
      Next
   Next
   Result = Crc.Byte0
   Result2 = Crc.Byte1
   Done = 1
   While True
   End While
End Sub
