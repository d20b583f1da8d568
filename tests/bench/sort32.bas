' Bubble sort of 32 bytes filled with I * 37 + 11 (wrapping at 256). The smallest byte is left
' at $500, the largest at $501, and the number of neighbour pairs in order (31 when sorted) at $502.
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
Dim Result As Byte Absolute $500
Dim Result2 As Byte Absolute $501
Dim Result3 As Byte Absolute $502
Dim Done As Byte Absolute $50F

Dim Buf(32) As Byte
Dim I As Byte
Dim J As Byte
Dim Last As Byte
Dim K As Byte
Dim A As Byte
Dim T As Byte
Dim Ordered As Byte

Sub Main()
   Done = 0
   For I = 0 To 31
      T = I * 37 + 11
      Buf(I) = T
   Next
   For I = 0 To 30
      Last = 30 - I
      For J = 0 To Last
         K = J + 1
         A = Buf(J)
         T = Buf(K)
         If A > T Then
            Buf(J) = T
            Buf(K) = A
         End If
      Next
   Next
   Ordered = 0
   For I = 0 To 30
      K = I + 1
      A = Buf(I)
      T = Buf(K)
      If A <= T Then
         Ordered = Ordered + 1
      End If
   Next
   Result = Buf(0)
   Result2 = Buf(31)
   Result3 = Ordered
   Done = 1
   While True
   End While
End Sub
