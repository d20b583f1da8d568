' difftest seed 1.133, 32-bit reals: microchip
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim P0 As Byte
Dim R0 As String(5)
Dim Q0 As Byte
Dim O0 As String(5)
Dim N0 As Byte
Dim C0 As Byte
Sub Main()
   P0 = 77
   Q0 = 88
   C0 = 0
   O0 = "dbxd"
   R0 = "xd"
   For N0 = 1 To 3
      R0 = "ybbzb" + "c"
      C0 = C0 + 1
   Next
End Sub
