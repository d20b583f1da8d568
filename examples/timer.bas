' A timer interrupt: Timer2 interrupts every millisecond (16 MHz clock, prescaler 4, period
' 250, postscaler 4) and counts; the main program prints the count every 100 ms.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

Dim Ticks As UShort Volatile

' High priority (2): Timer2 matched its period.
Interrupt OnTimer2(2)
   TMR2IF = 0
   Ticks += 1
End Interrupt

Sub Main()
   Dim Line As Byte
   OSCCON = $72
   Open()
   Ticks = 0
   PR2 = 249
   T2CON = $1D
   TMR2IF = 0
   TMR2IP = 1
   TMR2IE = 1
   Enable(OnTimer2)
   For Line = 1 To 5
      DelayMS(100)
      Show("Ticks", Ticks)
   Next
End Sub
