' 32-bit multiply and divide in a loop: fifty products of a LongWord and the loop counter, each
' divided by a second counter and summed. The sum is left at $500 (low byte), $501 and $502.
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
Dim Result As Byte Absolute $500
Dim Result2 As Byte Absolute $501
Dim Result3 As Byte Absolute $502
Dim Done As Byte Absolute $50F

Dim X As LongWord
Dim Y As LongWord
Dim D As LongWord
Dim S As LongWord
Dim I As LongWord

Sub Main()
   Done = 0
   X = 123456
   S = 0
   For I = 1 To 50
      Y = X * I
      D = I + 3
      S = S + Y / D
   Next
   Result = S.Byte0
   Result2 = S.Byte1
   Result3 = S.Byte2
   Done = 1
   While True
   End While
End Sub
