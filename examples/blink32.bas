' Blink an LED on RB5 of a 32MX150F128B at 40 MHz (the 8 MHz internal oscillator through the
' PLL): a quarter of a second on, a quarter off, counting the blinks.
Device = 32MX150F128B
Clock = 40

Config FNOSC = FRCPLL, FPLLIDIV = DIV_2, FPLLMUL = MUL_20, FPLLODIV = DIV_2, FWDTEN = OFF

Dim Led As LATB.5
Dim Blinks As UInteger

Sub Main()
   TRISB.5 = 0
   Blinks = 0
   While True
      Led = 1
      DelayMS(250)
      Led = 0
      DelayMS(250)
      Blinks = Blinks + 1
   End While
End Sub
