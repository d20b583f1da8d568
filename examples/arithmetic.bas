' A table of arithmetic on signed and unsigned numbers of several widths, one
' "expression => value" line each, printed on the serial port.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

Dim A As Byte
Dim B As Byte
Dim W As Word
Dim S As Short
Dim L As Integer

Sub Main()
   OSCCON = $72
   Open()
   A = 200
   B = 7
   W = 60000
   S = -1234
   L = -100000
   Show("A + B", A + B)
   Show("A - B", A - B)
   Show("A * B", A * B)
   Show("A / B", A / B)
   Show("A Mod B", A Mod B)
   Show("W + 5536", W + 5536)
   Show("W / 3", W / 3)
   Show("S * 2", S * 2)
   Show("S / 10", S / 10)
   Show("L * 3", L * 3)
   Show("L / -7", L / -7)
   Show("A > B", A > B)
   Show("S < 0", S < 0)
End Sub
