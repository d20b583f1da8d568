' A 128-byte memory copy: a source buffer filled with I Xor $5A is copied byte by byte into a
' second buffer, whose sum is then left at $500 (low byte) and $501, and its last byte at $502.
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
Dim Result As Byte Absolute $500
Dim Result2 As Byte Absolute $501
Dim Result3 As Byte Absolute $502
Dim Done As Byte Absolute $50F

Dim Source(128) As Byte
Dim Target(128) As Byte
Dim I As Byte
Dim T As Byte
Dim S As Word

Sub Main()
   Done = 0
   For I = 0 To 127
      T = I Xor $5A
      Source(I) = T
   Next
   For I = 0 To 127
      T = Source(I)
      Target(I) = T
   Next
   S = 0
   For I = 0 To 127
      S = S + Target(I)
   Next
   Result = S.Byte0
   Result2 = S.Byte1
   Result3 = Target(127)
   Done = 1
   While True
   End While
End Sub
