' 16-bit multiply and divide in a loop: fifty products of a Word and the loop counter, each
' divided by a second counter and summed. The sum is left at $500 (low byte) and $501.
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
Dim Result As Byte Absolute $500
Dim Result2 As Byte Absolute $501
Dim Done As Byte Absolute $50F

Dim X As Word
Dim Y As Word
Dim D As Word
Dim S As Word
Dim I As Word

Sub Main()
   Done = 0
   X = 1234
   S = 0
   For I = 1 To 50
      Y = X * I
      D = I + 3
      S = S + Y / D
   Next
   Result = S.Byte0
   Result2 = S.Byte1
   Done = 1
   While True
   End While
End Sub
