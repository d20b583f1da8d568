' difftest seed 1.137, 32-bit reals: native
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim P0 As Byte
Dim R0 As String(7)
Dim Q0 As Byte
Dim O0 As String(2)
Dim N0 As Byte
Dim C0 As Byte
Sub Main()
   P0 = 77
   Q0 = 88
   C0 = 0
   O0 = "d"
   R0 = "cyy"
   For N0 = 1 To 3
      R0 = "xxbazx" + "ba"
      C0 = C0 + 1
   Next
End Sub
