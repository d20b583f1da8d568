' difftest seed 1.137, 32-bit reals: native
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim v0 As Single
Dim v3 As Double
Dim v4 As Byte
Dim v5 As Integer
Dim v8 As Short
Dim P0 As Byte
Dim R0 As String(6)
Dim Q0 As Byte
Dim O0 As String(10)
Dim N0 As Byte
Dim C0 As Byte
Dim R1 As UInteger
Dim F1 As UInteger
Dim P2 As Byte
Dim R2 As String(7)
Dim Q2 As Byte
Dim O2 As String(2)
Dim N2 As Byte
Dim C2 As Byte
Dim R3 As SByte
Dim F3 As SByte
Dim R4 As Byte
Dim F4 As Byte
Dim R5 As Integer
Dim F5 As Integer
Dim R6 As Byte
Dim F6 As Byte
Dim R7 As Byte
Dim F7 As Byte
Dim R8 As UShort
Dim F8 As UShort
Sub Main()
   v0 = 18.25
   v3 = (-478.25)
   v4 = 89
   v5 = 216
   v8 = 9294
   P0 = 77
   Q0 = 88
   C0 = 0
   O0 = "dczcy"
   R0 = "yxx"
   For N0 = 1 To 1
      R0 = "yayxzx" + R0
      C0 = C0 + 1
   Next
   R1 = 3
   F1 = 3
   P2 = 77
   Q2 = 88
   C2 = 0
   O2 = "d"
   R2 = "cyy"
   For N2 = 1 To 3
      R2 = "xxbazx" + "ba"
      C2 = C2 + 1
   Next
   R3 = CShort(v4)
   F3 = CShort(89)
   If (v8 Xor v5) = (1 Mod v5) Then
      R4 = 1
   Else
      R4 = 2
   End If
   If (9294 Xor 216) = (1 Mod 216) Then
      F4 = 1
   Else
      F4 = 2
   End If
   R5 = 9
   F5 = 9
   If v5 > (-191) Then
      R6 = 1
   Else
      R6 = 2
   End If
   If 216 > (-191) Then
      F6 = 1
   Else
      F6 = 2
   End If
   If (v3 / v3) < (99.25 - CSng(v0)) Then
      R7 = 1
   Else
      R7 = 2
   End If
   If ((-478.25) / (-478.25)) < (99.25 - CSng(18.25)) Then
      F7 = 1
   Else
      F7 = 2
   End If
   R8 = 47701
   F8 = 47701
End Sub
