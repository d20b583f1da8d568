' Procedures, tables and choices: functions of several widths, a constant table, an array, a
' Select with ranges and lists, and loops over them.
Device = 18F25K22
Clock = 16

Const Table(4) As Byte = {11, 22, 33, 44}
Dim Values(7) As Byte
Dim Total As Word
Dim Signed As Short
Dim Ratio As Single

Function Grade(X As Byte) As Byte
   Select X
      Case 1
         Grade = 10
      Case 2 To 4
         Grade = 20
      Case 7, 9
         Grade = 30
      Case Else
         Grade = 40
   End Select
End Function

Function MixS(a As SByte, b As Short) As Short
   MixS = a * 3 + b
End Function

Function Half(f As Single) As Single
   Half = f / 2
End Function

Sub Main()
   Dim I As Byte
   Total = 0
   For I = 0 To 7
      Values(I) = Grade(I) + Table(I Mod 4)
      Total = Total + Values(I)
   Next
   Signed = MixS(-5, 100) + MixS(7, -50)
   Ratio = Half(10.0) * 4
   While True
   End While
End Sub
