' Blink an LED on RB0 of an 18F25K22 running from its internal oscillator at 16 MHz:
' half a second on, half a second off.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Dim Led As PORTB.0

Sub Main()
   OSCCON = $72
   Output(Led)
   While True
      Toggle(Led)
      DelayMS(500)
   End While
End Sub
