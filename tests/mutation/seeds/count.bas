' Count from 0 to 9 and print each value on the serial port (9600 baud on RC6).
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

Sub Main()
   Dim Counter As Byte
   OSCCON = $72
   Open()
   For Counter = 0 To 9
      Show("Counter", Counter)
   Next
   Write("done")
   NewLine()
End Sub
