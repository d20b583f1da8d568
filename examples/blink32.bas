' Blink an LED on RB5 of a 32MX150F128B at 40 MHz, counting the blinks.
Device = 32MX150F128B
Clock = 40

Dim Led As LATB.5
Dim Blinks As LongWord

TRISB.5 = 0
Blinks = 0
While True
    Led = 1
    DelayMS(250)
    Led = 0
    DelayMS(250)
    Blinks = Blinks + 1
Wend
