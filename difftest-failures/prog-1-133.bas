' difftest seed 1.133, 32-bit reals: microchip
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim v2 As UShort
Dim v7 As UShort
Dim R0 As Byte
Dim P1 As Byte
Dim R1 As String(8)
Dim Q1 As Byte
Dim O1 As String(4)
Dim N1 As Byte
Dim C1 As Byte
Dim P2 As Byte
Dim R2 As String(12)
Dim Q2 As Byte
Dim O2 As String(12)
Dim N2 As Byte
Dim C2 As Byte
Dim R3 As Byte
Dim F3 As Byte
Dim P4 As Byte
Dim R4 As String(5)
Dim Q4 As Byte
Dim O4 As String(5)
Dim N4 As Byte
Dim C4 As Byte
Dim R5 As Integer
Dim F5 As Integer
Dim R6 As String(5)
Dim N6 As Byte
Dim C6 As Byte
Dim R7 As Integer
Dim K7 As Short
Dim N7 As Byte
Dim R8 As Single
Dim F8 As Single
Sub Main()
   v2 = 20997
   v7 = 128
   Select ((v7 / v2) << 1)
   Case 0
      R0 = 1
   Case 1
      R0 = 2
   Case Else
      R0 = 9
   End Select
   P1 = 77
   Q1 = 88
   C1 = 0
   O1 = "b"
   R1 = "ya"
   For N1 = 1 To 4
      R1 = "czx" + "bdddd" + R1 + R1
      C1 = C1 + 1
   Next
   P2 = 77
   Q2 = 88
   C2 = 0
   O2 = "dczzyy"
   R2 = ""
   For N2 = 1 To 4
      R2 = O2 + O2 + R2 + R2
      C2 = C2 + 1
   Next
   If v7 < (Not v2) Then
      R3 = 1
   Else
      R3 = 2
   End If
   If 128 < (Not CUShort(20997)) Then
      F3 = 1
   Else
      F3 = 2
   End If
   P4 = 77
   Q4 = 88
   C4 = 0
   O4 = "dbxd"
   R4 = "xd"
   For N4 = 1 To 3
      R4 = "ybbzb" + "c"
      C4 = C4 + 1
   Next
   R5 = v2
   F5 = 20997
   R6 = ""
   For N6 = 1 To 3
      R6 = R6 + "z"
   Next
   C6 = 0
   If R6 = "zzz" Then
      C6 = C6 + 1
   End If
   If R6 <> "zzzz" Then
      C6 = C6 + 2
   End If
   R7 = 0
   N7 = 0
   For K7 = (-104) To (-114) Step (-1)
      R7 = R7 + K7
      N7 = N7 + 1
   Next
   R8 = -(CDbl((10 >> 2)))
   F8 = -(CDbl((10 >> 2)))
End Sub
