' Delays: a 1 kHz square wave on RB1 from DelayUS, and a line on the serial port every
' quarter of a second from DelayMS.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

Dim Wave As PORTB.1

Sub Main()
   Dim Tick As Byte
   Dim Cycle As UShort
   OSCCON = $72
   Open()
   Output(Wave)
   For Tick = 1 To 4
      For Cycle = 1 To 250
         High(Wave)
         DelayUS(500)
         Low(Wave)
         DelayUS(500)
      Next
      Show("Tick", Tick)
   Next
   DelayMS(250)
   Write("done")
   NewLine()
End Sub
